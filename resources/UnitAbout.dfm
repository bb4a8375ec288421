object FormAbout: TFormAbout
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu]
  BorderStyle = bsSingle
  Caption = '关于系统'
  ClientHeight = 476
  ClientWidth = 664
  Color = 14380288
  Font.Charset = GB2312_CHARSET
  Font.Color = clBlack
  Font.Height = -14
  Font.Name = '宋体'
  Font.Style = []
  KeyPreview = True
  Position = poDesktopCenter
  OnClose = FormClose
  OnDestroy = FormDestroy
  OnKeyDown = FormKeyDown
  OnShow = FormShow
  object XP_GroupBox2: TXP_GroupBox
    Left = 8
    Top = 16
    Width = 641
    Height = 129
    BorderColor = clWhite
    Color = 16735067
    ParentColor = False
    TabOrder = 2
    object Label18: TLabel
      Left = 164
      Top = 17
      Width = 336
      Height = 24
      Caption = 'Lumaro收银软件条形码生成系统'
      Font.Charset = GB2312_CHARSET
      Font.Color = clYellow
      Font.Height = -24
      Font.Name = '宋体'
      Font.Style = [fsBold]
      ParentFont = False
      Transparent = True
    end
    object Label2: TLabel
      Left = 192
      Top = 64
      Width = 7
      Height = 14
      Font.Charset = GB2312_CHARSET
      Font.Color = clAqua
      Font.Height = -14
      Font.Name = '宋体'
      Font.Style = []
      ParentFont = False
    end
    object Label16: TLabel
      Left = 248
      Top = 97
      Width = 7
      Height = 14
      Font.Charset = GB2312_CHARSET
      Font.Color = clAqua
      Font.Height = -14
      Font.Name = '宋体'
      Font.Style = []
      ParentFont = False
    end
  end
  object XP_GroupBox1: TXP_GroupBox
    Left = 16
    Top = 248
    Width = 441
    Height = 9
    BorderColor = 4227200
    Color = clSilver
    ParentColor = False
    TabOrder = 3
    Visible = False
    object Label10: TLabel
      Left = 24
      Top = 24
      Width = 56
      Height = 14
      Caption = '供应商：'
    end
    object Label5: TLabel
      Left = 24
      Top = 48
      Width = 56
      Height = 14
      Caption = '联系人：'
    end
    object Label3: TLabel
      Left = 24
      Top = 72
      Width = 56
      Height = 14
      Caption = '地  址：'
    end
    object Label4: TLabel
      Left = 24
      Top = 96
      Width = 56
      Height = 14
      Caption = '        '
    end
    object Label13: TLabel
      Left = 24
      Top = 120
      Width = 56
      Height = 14
      Caption = 'Q    Q：'
    end
    object Label6: TLabel
      Left = 24
      Top = 144
      Width = 56
      Height = 14
      Caption = '主  页：'
      Font.Charset = GB2312_CHARSET
      Font.Color = clBlue
      Font.Height = -14
      Font.Name = '宋体'
      Font.Style = [fsUnderline]
      ParentFont = False
      OnClick = Label6Click
      OnMouseMove = Label6MouseMove
      OnMouseUp = Label6MouseUp
    end
    object Label8: TLabel
      Left = 24
      Top = 168
      Width = 56
      Height = 14
      Caption = 'E-Mail：'
    end
  end
  object XP_Button1: TXP_Button
    Left = 416
    Top = 420
    Width = 155
    Height = 33
    Caption = '关闭 ESC'
    TabOrder = 0
    OnClick = XP_Button1Click
  end
  object XP_Button2: TXP_Button
    Left = 56
    Top = 420
    Width = 145
    Height = 33
    Caption = 'Lumaro软件网站 ENTER'
    TabOrder = 1
    OnClick = XP_Button2Click
  end
  object ADOTable3: TADOTable
    Left = 496
    Top = 248
  end
end
