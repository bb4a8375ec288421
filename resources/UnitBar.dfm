object FormBar: TFormBar
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Lumaro收银软件条形码生成系统  '
  ClientHeight = 441
  ClientWidth = 634
  Color = clSilver
  Font.Charset = GB2312_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = '宋体'
  Font.Style = []
  KeyPreview = True
  Position = poDesktopCenter
  OnCreate = FormCreate
  OnKeyDown = FormKeyDown
  OnShow = FormShow
  object ToolBar1: TToolBar
    Left = 0
    Top = 0
    Width = 634
    Height = 65
    ButtonHeight = 47
    Color = clSilver
    ParentColor = False
    TabOrder = 0
    object XP_Button1: TXP_Button
      Left = 450
      Top = 2
      Width = 184
      Height = 47
      Caption = '【退出系统】 ESC'
      Font.Charset = GB2312_CHARSET
      Font.Color = clBlack
      Font.Height = -16
      Font.Name = '宋体'
      Font.Style = [fsBold]
      ParentFont = False
      TabOrder = 0
      OnClick = XP_Button1Click
    end
    object XP_Button3: TXP_Button
      Left = 0
      Top = 2
      Width = 241
      Height = 47
      Caption = '【关于软件】 F3'
      Font.Charset = GB2312_CHARSET
      Font.Color = clBlack
      Font.Height = -16
      Font.Name = '宋体'
      Font.Style = [fsBold]
      ParentFont = False
      TabOrder = 1
      OnClick = XP_Button3Click
    end
  end
  object FlatGroupBox1: TFlatGroupBox
    Left = 0
    Top = 57
    Width = 633
    Height = 360
    Color = 14380288
    ParentColor = False
    TabOrder = 1
    OnClick = FlatGroupBox1Click
    object Label6: TLabel
      Left = 24
      Top = 40
      Width = 189
      Height = 21
      Caption = '商品编号(条形码)：'
      Font.Charset = GB2312_CHARSET
      Font.Color = clYellow
      Font.Height = -21
      Font.Name = '宋体'
      Font.Style = [fsBold]
      ParentFont = False
    end
    object Label2: TLabel
      Left = 216
      Top = 88
      Width = 182
      Height = 14
      Caption = '如:123456 (一般6~8位数字)'
      Font.Charset = GB2312_CHARSET
      Font.Color = clWhite
      Font.Height = -14
      Font.Name = '宋体'
      Font.Style = []
      ParentFont = False
    end
    object Label1: TLabel
      Left = 24
      Top = 144
      Width = 168
      Height = 21
      Caption = '填写打印的名称：'
      Font.Charset = GB2312_CHARSET
      Font.Color = clYellow
      Font.Height = -21
      Font.Name = '宋体'
      Font.Style = [fsBold]
      ParentFont = False
    end
    object FlatEdit2: TFlatEdit
      Left = 216
      Top = 136
      Width = 265
      Height = 27
      ColorFocused = clAqua
      Font.Charset = GB2312_CHARSET
      Font.Color = clWindowText
      Font.Height = -21
      Font.Name = '宋体'
      Font.Style = [fsBold]
      ParentFont = False
      TabOrder = 0
      Text = 'Lumaro软件'
      OnKeyDown = FlatEdit2KeyDown
    end
    object FlatEdit1: TFlatEdit
      Left = 216
      Top = 40
      Width = 265
      Height = 27
      ColorFocused = clAqua
      Font.Charset = GB2312_CHARSET
      Font.Color = clWindowText
      Font.Height = -21
      Font.Name = '宋体'
      Font.Style = [fsBold]
      ParentFont = False
      TabOrder = 1
      OnKeyDown = FlatEdit1KeyDown
    end
    object XP_Button4: TXP_Button
      Left = 256
      Top = 194
      Width = 193
      Height = 39
      Caption = '【打印条码】 F2'
      Font.Charset = GB2312_CHARSET
      Font.Color = clBlack
      Font.Height = -16
      Font.Name = '宋体'
      Font.Style = [fsBold]
      ParentFont = False
      TabOrder = 2
      OnClick = XP_Button4Click
    end
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 422
    Width = 634
    Height = 19
    SimplePanel = False
  end
  object ADOConnection1: TADOConnection
    LoginPrompt = False
    Left = 536
    Top = 8
  end
  object ADOQuery1: TADOQuery
    Connection = ADOConnection1
    Left = 568
    Top = 8
  end
end
