-- The auxiliary database, flag.mdb: the page size of the label sheet, and the product title and
-- the vendor's details for the About window. The program only reads it.
CREATE TABLE PosSet (
  宽度 DOUBLE,
  长度 DOUBLE
);
INSERT INTO PosSet (宽度, 长度) VALUES (210, 297);

CREATE TABLE xiaoshouauthor (
  供应商 VARCHAR(50),
  联系人 VARCHAR(50),
  地址 VARCHAR(100),
  电话 VARCHAR(50),
  QQ VARCHAR(20),
  主页 VARCHAR(100),
  email VARCHAR(100),
  软件名称 VARCHAR(100)
);
INSERT INTO xiaoshouauthor (供应商, 联系人, 地址, 电话, QQ, 主页, email, 软件名称)
VALUES ('Lumaro软件', '客户服务部', '（地址）', '000-00000000', '00000000',
        'www.example.com', 'service@example.com', 'Lumaro收银软件条形码生成系统');
