// Anchor of the barcode library; BarLL_Draw, BarHL and Barcode carry the code.
