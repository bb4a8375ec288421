object FormPrintBarCodeSet: TFormPrintBarCodeSet
  Left = 220
  Top = 160
  Width = 582
  Height = 438
  Caption = '条形码打印设置'
  Color = 14380288
  Font.Charset = GB2312_CHARSET
  Font.Color = clWindowText
  Font.Height = -14
  Font.Name = '宋体'
  Font.Style = []
  KeyPreview = True
  Position = poDesktopCenter
  OnClose = FormClose
  OnDestroy = FormDestroy
  OnKeyDown = FormKeyDown
  OnShow = FormShow
  object Label1: TLabel
    Left = 8
    Top = 48
    Caption = '行:1'
    Color = clSilver
    ParentColor = False
    Font.Charset = GB2312_CHARSET
    Font.Color = clRed
    Font.Height = -14
    Font.Name = '宋体'
    Font.Style = []
    ParentFont = False
  end
  object Label2: TLabel
    Left = 8
    Top = 88
    Caption = '行:2'
    Color = clSilver
    ParentColor = False
    Font.Charset = GB2312_CHARSET
    Font.Color = clRed
    Font.Height = -14
    Font.Name = '宋体'
    Font.Style = []
    ParentFont = False
  end
  object Label3: TLabel
    Left = 8
    Top = 120
    Caption = '......'
    Transparent = True
    Font.Charset = GB2312_CHARSET
    Font.Color = clRed
    Font.Height = -14
    Font.Name = '宋体'
    Font.Style = []
    ParentFont = False
  end
  object Label4: TLabel
    Left = 8
    Top = 152
    Caption = '行:12'
    Color = clSilver
    ParentColor = False
    Font.Charset = GB2312_CHARSET
    Font.Color = clRed
    Font.Height = -14
    Font.Name = '宋体'
    Font.Style = []
    ParentFont = False
  end
  object Label5: TLabel
    Left = 8
    Top = 192
    Caption = '行:13'
    Color = clSilver
    ParentColor = False
    Font.Charset = GB2312_CHARSET
    Font.Color = clRed
    Font.Height = -14
    Font.Name = '宋体'
    Font.Style = []
    ParentFont = False
  end
  object Label6: TLabel
    Left = 72
    Top = 24
    Caption = '列:1'
    Color = clSilver
    ParentColor = False
    Font.Charset = GB2312_CHARSET
    Font.Color = clRed
    Font.Height = -14
    Font.Name = '宋体'
    Font.Style = []
    ParentFont = False
  end
  object Label7: TLabel
    Left = 176
    Top = 24
    Caption = '列:2'
    Color = clSilver
    ParentColor = False
    Font.Charset = GB2312_CHARSET
    Font.Color = clRed
    Font.Height = -14
    Font.Name = '宋体'
    Font.Style = []
    ParentFont = False
  end
  object Label8: TLabel
    Left = 280
    Top = 24
    Caption = '列:3'
    Color = clSilver
    ParentColor = False
    Font.Charset = GB2312_CHARSET
    Font.Color = clRed
    Font.Height = -14
    Font.Name = '宋体'
    Font.Style = []
    ParentFont = False
  end
  object Label9: TLabel
    Left = 376
    Top = 24
    Caption = '列:4'
    Color = clSilver
    ParentColor = False
    Font.Charset = GB2312_CHARSET
    Font.Color = clRed
    Font.Height = -14
    Font.Name = '宋体'
    Font.Style = []
    ParentFont = False
  end
  object Label10: TLabel
    Left = 480
    Top = 24
    Caption = '列:5'
    Color = clSilver
    ParentColor = False
    Font.Charset = GB2312_CHARSET
    Font.Color = clRed
    Font.Height = -14
    Font.Name = '宋体'
    Font.Style = []
    ParentFont = False
  end
  object FlatPanel1: TFlatPanel
    Left = 48
    Top = 40
    Width = 505
    Height = 169
    Color = 11316396
    TabOrder = 3
    object Bevel1: TBevel
      Left = 0
      Top = 32
      Width = 505
      Height = 2
      Shape = bsTopLine
    end
    object Bevel2: TBevel
      Left = 0
      Top = 64
      Width = 505
      Height = 2
      Shape = bsTopLine
    end
    object Bevel3: TBevel
      Left = 0
      Top = 96
      Width = 505
      Height = 2
      Shape = bsTopLine
    end
    object Bevel4: TBevel
      Left = 0
      Top = 128
      Width = 505
      Height = 2
      Shape = bsTopLine
    end
    object Bevel5: TBevel
      Left = 96
      Top = 0
      Width = 2
      Height = 169
      Shape = bsLeftLine
    end
    object Bevel6: TBevel
      Left = 192
      Top = 0
      Width = 2
      Height = 169
      Shape = bsLeftLine
    end
    object Bevel7: TBevel
      Left = 296
      Top = 0
      Width = 2
      Height = 169
      Shape = bsLeftLine
    end
    object Bevel8: TBevel
      Left = 400
      Top = 0
      Width = 2
      Height = 169
      Shape = bsLeftLine
    end
    object Label11: TLabel
      Left = 40
      Top = 9
      Caption = '1'
      Transparent = True
    end
    object Label12: TLabel
      Left = 136
      Top = 9
      Caption = '2'
      Transparent = True
    end
    object Label13: TLabel
      Left = 232
      Top = 9
      Caption = '3'
      Transparent = True
    end
    object Label14: TLabel
      Left = 336
      Top = 9
      Caption = '4'
      Transparent = True
    end
    object Label15: TLabel
      Left = 440
      Top = 9
      Caption = '5'
      Transparent = True
    end
    object Label16: TLabel
      Left = 40
      Top = 41
      Caption = '6'
      Transparent = True
    end
    object Label17: TLabel
      Left = 136
      Top = 41
      Caption = '7'
      Transparent = True
    end
    object Label18: TLabel
      Left = 232
      Top = 41
      Caption = '8'
      Transparent = True
    end
    object Label19: TLabel
      Left = 336
      Top = 41
      Caption = '9'
      Transparent = True
    end
    object Label20: TLabel
      Left = 440
      Top = 41
      Caption = '10'
      Transparent = True
    end
    object Label21: TLabel
      Left = 27
      Top = 73
      Caption = '......'
      Transparent = True
    end
    object Label22: TLabel
      Left = 123
      Top = 73
      Caption = '......'
      Transparent = True
    end
    object Label23: TLabel
      Left = 219
      Top = 73
      Caption = '......'
      Transparent = True
    end
    object Label24: TLabel
      Left = 323
      Top = 73
      Caption = '......'
      Transparent = True
    end
    object Label25: TLabel
      Left = 427
      Top = 73
      Caption = '......'
      Transparent = True
    end
    object Label26: TLabel
      Left = 40
      Top = 105
      Caption = '56'
      Transparent = True
    end
    object Label27: TLabel
      Left = 123
      Top = 105
      Caption = '......'
      Transparent = True
    end
    object Label28: TLabel
      Left = 40
      Top = 141
      Caption = '61'
      Transparent = True
    end
    object Label29: TLabel
      Left = 123
      Top = 141
      Caption = '......'
      Transparent = True
    end
    object Label30: TLabel
      Left = 440
      Top = 141
      Caption = '65'
      Transparent = True
    end
  end
  object FlatPanel2: TFlatPanel
    Left = 48
    Top = 232
    Width = 505
    Height = 97
    Font.Charset = GB2312_CHARSET
    Font.Color = clWindowText
    Font.Height = -19
    Font.Name = '宋体'
    Font.Style = []
    ParentFont = False
    ParentColor = True
    TabOrder = 0
    object Label31: TLabel
      Left = 16
      Top = 32
      Caption = '打印设置:从第'
      Transparent = True
      Font.Charset = GB2312_CHARSET
      Font.Color = clWhite
      Font.Height = -19
      Font.Name = '宋体'
      Font.Style = []
      ParentFont = False
    end
    object FlatEdit5: TFlatEdit
      Left = 145
      Top = 27
      Width = 40
      Height = 22
      TabOrder = 0
      Text = '1'
      OnChange = FlatEdit5Change
      OnKeyDown = FlatEdit5KeyDown
    end
    object Label32: TLabel
      Left = 186
      Top = 32
      Caption = '个位置开始打印,共打印'
      Transparent = True
      Font.Charset = GB2312_CHARSET
      Font.Color = clWhite
      Font.Height = -19
      Font.Name = '宋体'
      Font.Style = []
      ParentFont = False
    end
    object FlatEdit6: TFlatEdit
      Left = 385
      Top = 27
      Width = 40
      Height = 22
      TabOrder = 1
      Text = '65'
      OnChange = FlatEdit6Change
      OnKeyDown = FlatEdit6KeyDown
    end
    object Label33: TLabel
      Left = 427
      Top = 32
      Caption = '个条码.'
      Transparent = True
      Font.Charset = GB2312_CHARSET
      Font.Color = clWhite
      Font.Height = -19
      Font.Name = '宋体'
      Font.Style = []
      ParentFont = False
    end
    object Label34: TLabel
      Left = 16
      Top = 64
      Caption = '打印设置2:从 A['
      Transparent = True
      Visible = False
      Font.Charset = GB2312_CHARSET
      Font.Color = clGray
      Font.Height = -19
      Font.Name = '宋体'
      Font.Style = []
      ParentFont = False
    end
    object FlatEdit1: TFlatEdit
      Left = 162
      Top = 60
      Width = 32
      Height = 25
      TabOrder = 2
      Text = '1'
      Visible = False
      OnKeyDown = FlatEdit1KeyDown
    end
    object Label35: TLabel
      Left = 196
      Top = 64
      Caption = ','
      Transparent = True
      Visible = False
      Font.Charset = GB2312_CHARSET
      Font.Color = clGray
      Font.Height = -19
      Font.Name = '宋体'
      Font.Style = []
      ParentFont = False
    end
    object FlatEdit2: TFlatEdit
      Left = 206
      Top = 60
      Width = 32
      Height = 25
      TabOrder = 3
      Text = '1'
      Visible = False
      OnKeyDown = FlatEdit2KeyDown
    end
    object Label36: TLabel
      Left = 240
      Top = 64
      Caption = '] 到'
      Transparent = True
      Visible = False
      Font.Charset = GB2312_CHARSET
      Font.Color = clGray
      Font.Height = -19
      Font.Name = '宋体'
      Font.Style = []
      ParentFont = False
    end
    object Label37: TLabel
      Left = 290
      Top = 64
      Caption = 'A['
      Transparent = True
      Visible = False
      Font.Charset = GB2312_CHARSET
      Font.Color = clGray
      Font.Height = -19
      Font.Name = '宋体'
      Font.Style = []
      ParentFont = False
    end
    object FlatEdit3: TFlatEdit
      Left = 312
      Top = 60
      Width = 32
      Height = 25
      TabOrder = 4
      Text = '13'
      Visible = False
      OnKeyDown = FlatEdit3KeyDown
    end
    object Label38: TLabel
      Left = 346
      Top = 64
      Caption = ','
      Transparent = True
      Visible = False
      Font.Charset = GB2312_CHARSET
      Font.Color = clGray
      Font.Height = -19
      Font.Name = '宋体'
      Font.Style = []
      ParentFont = False
    end
    object FlatEdit4: TFlatEdit
      Left = 356
      Top = 60
      Width = 32
      Height = 25
      TabOrder = 5
      Text = '5'
      Visible = False
      OnKeyDown = FlatEdit4KeyDown
    end
    object Label39: TLabel
      Left = 390
      Top = 64
      Caption = '] '
      Transparent = True
      Visible = False
      Font.Charset = GB2312_CHARSET
      Font.Color = clGray
      Font.Height = -19
      Font.Name = '宋体'
      Font.Style = []
      ParentFont = False
    end
    object Label40: TLabel
      Left = 172
      Top = 85
      Caption = '行'
      Transparent = True
      Visible = False
      Font.Charset = GB2312_CHARSET
      Font.Color = clGray
      Font.Height = -12
      Font.Name = '宋体'
      Font.Style = []
      ParentFont = False
    end
    object Label41: TLabel
      Left = 216
      Top = 85
      Caption = '列'
      Transparent = True
      Visible = False
      Font.Charset = GB2312_CHARSET
      Font.Color = clGray
      Font.Height = -12
      Font.Name = '宋体'
      Font.Style = []
      ParentFont = False
    end
    object Label42: TLabel
      Left = 322
      Top = 85
      Caption = '行'
      Transparent = True
      Visible = False
      Font.Charset = GB2312_CHARSET
      Font.Color = clGray
      Font.Height = -12
      Font.Name = '宋体'
      Font.Style = []
      ParentFont = False
    end
    object Label43: TLabel
      Left = 366
      Top = 85
      Caption = '列'
      Transparent = True
      Visible = False
      Font.Charset = GB2312_CHARSET
      Font.Color = clGray
      Font.Height = -12
      Font.Name = '宋体'
      Font.Style = []
      ParentFont = False
    end
  end
  object XP_Button2: TXP_Button
    Left = 88
    Top = 352
    Width = 113
    Height = 43
    Caption = '打印预览 F2'
    TabOrder = 1
    OnClick = XP_Button2Click
  end
  object XP_Button1: TXP_Button
    Left = 408
    Top = 352
    Width = 113
    Height = 43
    Caption = '关闭 ESC'
    TabOrder = 2
    OnClick = XP_Button1Click
  end
end
