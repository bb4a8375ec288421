-- The main database, data.mdb: table barcode holds the working row, the code and the text line
-- of the label being printed. The program writes the row; the table is delivered empty.
--
-- 售价 holds the text line printed above each barcode. Its declared length is the display width
-- of the report's text cell: with the 19-pixel grid font's digit width of about 10 pixels, 20
-- characters give a 204-pixel cell whose centre lies about 93 pixels right of the cell origin,
-- over the middle of a Codabar symbol of 6 to 8 digits drawn from 38 pixels right of it.
CREATE TABLE barcode (
  编号 VARCHAR(50),
  售价 VARCHAR(20)
);
