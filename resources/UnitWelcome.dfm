object FormWelcome: TFormWelcome
  Left = 0
  Top = 0
  BorderIcons = []
  BorderStyle = bsNone
  Caption = 'FormWelcome'
  ClientHeight = 310
  ClientWidth = 480
  Color = clBtnFace
  Font.Charset = GB2312_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = '宋体'
  Font.Style = []
  Position = poDesktopCenter
  object FlatGroupBox1: TFlatGroupBox
    Left = 0
    Top = 0
    Width = 480
    Height = 310
    Align = alClient
    Color = 15234048
    ColorBorder = clBlack
    ParentColor = False
    TabOrder = 0
    object Image1: TImage
      Left = 1
      Top = 1
      Width = 478
      Height = 308
      Align = alClient
      Stretch = True
    end
    object Label1: TLabel
      Left = 24
      Top = 272
      Width = 449
      Height = 29
      AutoSize = False
      Caption = '  软件网站'
      Font.Charset = ANSI_CHARSET
      Font.Color = clWhite
      Font.Height = -24
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
    end
  end
end
