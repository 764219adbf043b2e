-- The download store that ships in the bundle as "zevofull.sqlite"; the program creates no
-- table of its own. One row per downloaded or partly downloaded programme, found by filePath.
-- Every column but percent and downStatus keeps text, read back as it was written.
CREATE TABLE DownLoadMedia (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  cachePath TEXT,
  contentID TEXT,
  contentProvider TEXT,
  filePath TEXT,
  duration TEXT,
  name TEXT,
  path TEXT,
  percent REAL,
  pic_url TEXT,
  position TEXT,
  productID TEXT,
  productname TEXT,
  url TEXT,
  downStatus INTEGER,
  createDate TEXT
);
CREATE INDEX DownLoadMediaFilePath ON DownLoadMedia (filePath);
CREATE INDEX DownLoadMediaCreateDate ON DownLoadMedia (createDate);
