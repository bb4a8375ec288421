// Jpeg: the pictures of the class library, with the JPEG image decoded by libjpeg.
//
// Offers: TGraphic (Width, Height, Empty, Draw onto a rectangle of a canvas, stretched);
// TJPEGImage, a JPEG picture decoded with libjpeg (LoadFromFile, LoadFromBytes, SaveToBytes
// gives the file's bytes back; greyscale, RGB and CMYK/YCCK files), raising EJPEG with
// libjpeg's own message for data it cannot decode; TPicture, the picture a TImage shows
// (Graphic, LoadFromFile by the file's extension: .jpg, .jpeg, .jpe; Assign; and Data, the
// picture in a stored form: the class name's length byte, the class name, then a TJPEGImage's
// 4-byte little-endian length and its file bytes).
// Leaves out: bitmaps, icons, metafiles, encoding JPEG files, progressive display, scaling and
// colour-quantising while decoding, pixel formats.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Types.h"
#include "platform/classes/Classes.h"

class TCanvas;
class QImage;

class EInvalidGraphic : public Exception {
public:
  using Exception::Exception;
};
class EJPEG : public EInvalidGraphic {
public:
  using EInvalidGraphic::EInvalidGraphic;
};

class TGraphic : public TPersistent {
  DECLARE_CLASS_INFO
public:
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  bool Empty() const { return Width() == 0 || Height() == 0; }
  // Draws the picture stretched onto rect of the canvas.
  virtual void Draw(TCanvas* canvas, const TRect& rect) const = 0;
  virtual void LoadFromFile(const AnsiString& fileName) = 0;
};

class TJPEGImage : public TGraphic {
  DECLARE_CLASS_INFO
public:
  TJPEGImage();
  ~TJPEGImage() override;
  int32_t Width() const override;
  int32_t Height() const override;
  void Draw(TCanvas* canvas, const TRect& rect) const override;
  // Raises EFilerError for a file that cannot be read, EJPEG for data that does not decode;
  // the picture stays as it was then.
  void LoadFromFile(const AnsiString& fileName) override;
  void LoadFromBytes(const std::vector<uint8_t>& bytes);
  const std::vector<uint8_t>& SaveToBytes() const { return FBytes; }
  void Assign(const TPersistent* source) override;
  // The decoded picture (RGB).
  const QImage& Image() const;

private:
  std::vector<uint8_t> FBytes;
  std::unique_ptr<QImage> FImage;
};

class TPicture : public TPersistent {
  DECLARE_CLASS_INFO
public:
  TPicture();
  ~TPicture() override;
  TGraphic* Graphic() const { return FGraphic.get(); }
  // Takes a copy of the graphic (null empties the picture).
  void SetGraphic(const TGraphic* value);
  int32_t Width() const { return FGraphic ? FGraphic->Width() : 0; }
  int32_t Height() const { return FGraphic ? FGraphic->Height() : 0; }
  // Raises EInvalidGraphic "Unknown picture file extension (.<ext>)" for other files.
  void LoadFromFile(const AnsiString& fileName);
  void Assign(const TPersistent* source) override;
  // The stored form of the picture (see above); empty for an empty picture.
  AnsiString Data() const;
  void SetData(const AnsiString& value);
  // Called after every change (the image repaints).
  std::function<void()> OnChange;

private:
  void Changed();
  std::unique_ptr<TGraphic> FGraphic;
};
