object PrintBarCode: TPrintBarCode
  Left = 192
  Top = 107
  Width = 870
  Height = 640
  Caption = '条形码打印'
  Color = clBtnFace
  Font.Charset = GB2312_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = '宋体'
  Font.Style = []
  OnClose = FormClose
  OnDestroy = FormDestroy
  object QuickRep1: TQuickRep
    Left = 8
    Top = 64
    Width = 794
    Height = 1123
    DataSet = ADOQuery1
    Units = MM
    Page.PaperSize = A4
    Page.Orientation = poPortrait
    Page.Width = 210.000000000000000000
    Page.Length = 297.000000000000000000
    Page.TopMargin = 7.000000000000000000
    Page.BottomMargin = 10.000000000000000000
    Page.LeftMargin = 7.000000000000000000
    Page.RightMargin = 10.000000000000000000
    Page.Columns = 1
    Page.ColumnSpace = 0.000000000000000000
    PrintIfEmpty = True
    Zoom = 100
    object QRBand3: TQRBand
      Left = 26
      Top = 26
      Width = 730
      Height = 86
      BandType = rbTitle
      Color = clWhite
      Font.Charset = GB2312_CHARSET
      Font.Color = clWindowText
      Font.Height = -13
      Font.Name = '宋体'
      Font.Style = []
      object QRBarcodeX1: TQRBarcode
        Left = 0
        Top = 13
        Width = 103
        Height = 72
        Alignment = taLeftJustify
        AutoSize = True
        DataField = '编号'
        DataSet = ADOQuery1
        Bar_CodeType = Codabar
        Bar_ModuleWidth = SC0
      end
      object QRDBTextX1: TQRDBText
        Left = 120
        Top = 8
        Width = 25
        Height = 20
      end
      object QRLabelX1: TQRLabel
        Left = 160
        Top = 8
        Width = 8
        Height = 20
        Font.Charset = GB2312_CHARSET
        Font.Color = clWindowText
        Font.Height = -15
        Font.Name = '宋体'
        Font.Style = []
        ParentFont = False
      end
    end
  end
  object DBGrid1: TDBGrid
    Left = 440
    Top = 8
    Width = 409
    Height = 49
    DataSource = DataSource1
    Font.Charset = GB2312_CHARSET
    Font.Color = clWindowText
    Font.Height = -19
    Font.Name = '宋体'
    Font.Style = []
    ParentFont = False
    TabOrder = 6
    TitleFont.Charset = GB2312_CHARSET
    TitleFont.Color = clWindowText
    TitleFont.Height = -14
    TitleFont.Name = '宋体'
    TitleFont.Style = []
  end
  object Edit1: TEdit
    Left = 8
    Top = 8
    Width = 121
    Height = 20
    TabOrder = 0
    Text = 'Edit1'
    Visible = False
  end
  object Edit2: TEdit
    Left = 8
    Top = 32
    Width = 121
    Height = 20
    TabOrder = 1
    Text = 'Edit2'
    Visible = False
  end
  object FlatEdit1: TFlatEdit
    Left = 136
    Top = 8
    Width = 32
    Height = 20
    TabOrder = 2
    Text = '1'
  end
  object FlatEdit2: TFlatEdit
    Left = 176
    Top = 8
    Width = 32
    Height = 20
    TabOrder = 3
    Text = '1'
  end
  object FlatEdit3: TFlatEdit
    Left = 216
    Top = 8
    Width = 32
    Height = 20
    TabOrder = 4
    Text = '13'
  end
  object FlatEdit4: TFlatEdit
    Left = 256
    Top = 8
    Width = 32
    Height = 20
    TabOrder = 5
    Text = '5'
  end
  object BitBtn1: TBitBtn
    Left = 296
    Top = 8
    Width = 65
    Height = 25
    Caption = '打印'
    TabOrder = 7
    OnClick = BitBtn1Click
  end
  object BitBtn2: TBitBtn
    Left = 368
    Top = 8
    Width = 65
    Height = 25
    Caption = '返回'
    TabOrder = 8
    OnClick = BitBtn2Click
  end
  object ADOQuery1: TADOQuery
    Connection = FormBar.ADOConnection1
    Left = 16
    Top = 120
  end
  object DataSource1: TDataSource
    DataSet = ADOQuery1
    Left = 48
    Top = 120
  end
  object ADOTablePrintSet: TADOTable
    Connection = FormBar.ADOConnection1
    TableName = 'PosSet'
    Left = 80
    Top = 120
  end
end
