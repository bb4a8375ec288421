// The pictures, with JPEG decoding by libjpeg (see Jpeg.h).
#include "platform/vcl/Jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <QImage>
#include <QPainter>

#include "platform/vcl/Graphics.h"

// After the platform's headers: libjpeg defines TRUE and FALSE only where they are not yet.
#include <jpeglib.h>

// =============================================================================================
// Decoding

namespace {

// Ties libjpeg's error manager to the jump target and message text of one decode. Manager must
// stay the first member: libjpeg hands back only a pointer to it, and ErrorExit casts that pointer
// to the whole struct.
struct TJpegError {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return. The message is formatted first, while the
// decoder's state is still there, then the jump lands at the setjmp in DecodeJpeg, which returns
// false.
void ErrorExit(j_common_ptr info) {
  auto* error = reinterpret_cast<TJpegError*>(info->err);
  (*info->err->format_message)(info, error->Message);
  std::longjmp(error->Jump, 1);
}

void NoOutput(j_common_ptr) {}  // warnings are not shown

// Decodes into RGB rows; false with libjpeg's message when the data does not decode. Kept free
// of objects with destructors, since libjpeg leaves it by longjmp.
bool DecodeJpeg(const uint8_t* data, size_t size, QImage* out, char* message) {
  jpeg_decompress_struct info;
  TJpegError error;
  info.err = jpeg_std_error(&error.Manager);
  error.Manager.error_exit = ErrorExit;
  error.Manager.output_message = NoOutput;
  error.Message[0] = 0;
  // Must come before the first libjpeg call that can fail, since ErrorExit jumps here. The text is
  // copied out because error dies with this frame; the caller's buffer needs JMSG_LENGTH_MAX
  // characters.
  if (setjmp(error.Jump)) {
    jpeg_destroy_decompress(&info);
    std::strcpy(message, error.Message);
    return false;
  }
  jpeg_create_decompress(&info);
  // The source reads straight from data without copying it, so the bytes must stay valid until
  // decompression ends.
  jpeg_mem_src(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  // CMYK and YCCK files come out as CMYK (Adobe's inverted form); the others as RGB.
  bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  // Takes effect only between reading the header and starting decompression. libjpeg turns YCCK
  // into CMYK but has no conversion from CMYK to RGB, so the loop below does that step.
  info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&info);
  const int width = static_cast<int>(info.output_width);
  const int height = static_cast<int>(info.output_height);
  const int components = info.output_components;
  *out = QImage(width, height, QImage::Format_RGB888);
  // QImage reports a failed allocation by being null, not through libjpeg's error path, so the
  // decoder is released by hand here.
  if (out->isNull() && width > 0 && height > 0) {
    jpeg_destroy_decompress(&info);
    std::strcpy(message, "Not enough memory for the picture");
    return false;
  }
  // The row comes from the decoder's image pool, so finishing or destroying the decoder frees it,
  // also after an error jump. A CMYK picture 640 pixels wide needs 640 * 4 = 2560 bytes.
  JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                             info.output_width * components, 1);
  while (info.output_scanline < info.output_height) {
    // Taken before the read, which advances output_scanline.
    int y = static_cast<int>(info.output_scanline);
    jpeg_read_scanlines(&info, row, 1);
    // Rows are addressed through scanLine because QImage pads each to a multiple of 4 bytes: 5
    // pixels take 15 bytes but occupy 16.
    uchar* line = out->scanLine(y);
    if (components == 3) {
      std::memcpy(line, row[0], static_cast<size_t>(width) * 3);
    } else if (components == 1) {
      for (int x = 0; x < width; ++x) line[3 * x] = line[3 * x + 1] = line[3 * x + 2] = row[0][x];
    } else {
      for (int x = 0; x < width; ++x) {
        const JSAMPLE* p = row[0] + 4 * x;
        int k = p[3];
        // In the inverted form 255 means no ink, so each channel is scaled by K: a value of 200
        // with K 128 gives 200 * 128 / 255 = 100, and K 0 gives black.
        for (int c = 0; c < 3; ++c) line[3 * x + c] = static_cast<uchar>(p[c] * k / 255);
      }
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

std::vector<uint8_t> ReadFileBytes(const AnsiString& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw EFilerError("Cannot open file \"" + fileName + "\"");
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// =============================================================================================
// TGraphic, TJPEGImage

const TClassInfo& TGraphic::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TGraphic>("TGraphic", &TPersistent::StaticClassInfo());
  return info;
}

const TClassInfo& TJPEGImage::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TJPEGImage>("TJPEGImage", &TGraphic::StaticClassInfo());
  return info;
}

// FImage starts as a null QImage rather than a null pointer, so Width and Height give 0 before
// anything is loaded.
TJPEGImage::TJPEGImage() : FImage(new QImage) {}

TJPEGImage::~TJPEGImage() = default;

int32_t TJPEGImage::Width() const { return FImage->width(); }

int32_t TJPEGImage::Height() const { return FImage->height(); }

const QImage& TJPEGImage::Image() const { return *FImage; }

void TJPEGImage::LoadFromBytes(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) throw EJPEG("JPEG error #42: the data is empty");
  // Decoding goes into a local image, so data that fails to decode leaves both FImage and FBytes
  // untouched.
  QImage image;
  char message[JMSG_LENGTH_MAX] = {0};
  if (!DecodeJpeg(bytes.data(), bytes.size(), &image, message)) throw EJPEG(message);
  *FImage = std::move(image);
  // The file's bytes are kept beside the pixels so that storing the picture needs no encoding and
  // loses no quality. The two must always be replaced together.
  FBytes = bytes;
}

void TJPEGImage::LoadFromFile(const AnsiString& fileName) { LoadFromBytes(ReadFileBytes(fileName)); }

void TJPEGImage::Draw(TCanvas* canvas, const TRect& rect) const {
  QPainter* p = canvas->Painter();
  if (!p || FImage->isNull()) return;
  // QRect takes a width and a height, so the right and bottom edges are excluded: Left 10 and
  // Right 110 draw 100 pixels.
  p->drawImage(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top), *FImage);
}

void TJPEGImage::Assign(const TPersistent* source) {
  if (auto* other = dynamic_cast<const TJPEGImage*>(source)) {
    FBytes = other->FBytes;
    *FImage = *other->FImage;
    return;
  }
  TGraphic::Assign(source);
}

// =============================================================================================
// TPicture

const TClassInfo& TPicture::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TPicture>("TPicture", &TPersistent::StaticClassInfo())
                                     .Property("Data", &TPicture::Data, &TPicture::SetData)
                                     .BinaryData();
  return info;
}

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

void TPicture::Changed() {
  if (OnChange) OnChange();
}

void TPicture::SetGraphic(const TGraphic* value) {
  if (!value) {
    FGraphic.reset();
  } else {
    auto* jpeg = dynamic_cast<const TJPEGImage*>(value);
    if (!jpeg) throw EInvalidGraphic("Unsupported picture " + value->ClassName());
    auto copy = std::make_unique<TJPEGImage>();
    // The copy is complete before FGraphic is replaced, so passing this picture's own graphic
    // works, and an unsupported class raises with the old graphic still in place.
    copy->Assign(jpeg);
    FGraphic = std::move(copy);
  }
  Changed();
}

void TPicture::LoadFromFile(const AnsiString& fileName) {
  size_t dot = fileName.rfind('.');
  AnsiString ext = dot == AnsiString::npos ? AnsiString() : fileName.substr(dot);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 can be.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext != ".jpg" && ext != ".jpeg" && ext != ".jpe")
    throw EInvalidGraphic("Unknown picture file extension (" + ext + ")");
  // Loaded in full before it replaces FGraphic; if loading raises, the old picture stays and
  // OnChange is not called.
  auto jpeg = std::make_unique<TJPEGImage>();
  jpeg->LoadFromFile(fileName);
  FGraphic = std::move(jpeg);
  Changed();
}

void TPicture::Assign(const TPersistent* source) {
  if (auto* other = dynamic_cast<const TPicture*>(source)) {
    // An empty source picture passes null here, which empties this one too.
    SetGraphic(other->Graphic());
    return;
  }
  if (auto* graphic = dynamic_cast<const TGraphic*>(source)) {
    SetGraphic(graphic);
    return;
  }
  TPersistent::Assign(source);
}

// Builds the form that SetData parses, so the two must change together. For a 300-byte file: the
// byte 10, the ten letters of the name, the length as 2C 01 00 00, then the file, 315 bytes in
// all.
AnsiString TPicture::Data() const {
  auto* jpeg = dynamic_cast<const TJPEGImage*>(FGraphic.get());
  if (!jpeg) return AnsiString();
  const std::vector<uint8_t>& bytes = jpeg->SaveToBytes();
  AnsiString out;
  AnsiString name = "TJPEGImage";
  out += static_cast<char>(name.size());
  out += name;
  uint32_t n = static_cast<uint32_t>(bytes.size());
  for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
  out.append(bytes.begin(), bytes.end());
  return out;
}

// Checks the remaining size before reading each part, and replaces FGraphic only after the JPEG
// has decoded, so rejected data leaves the picture as it was.
void TPicture::SetData(const AnsiString& value) {
  if (value.empty()) {
    SetGraphic(nullptr);
    return;
  }
  size_t nameLength = static_cast<unsigned char>(value[0]);
  if (value.size() < 1 + nameLength) throw EInvalidGraphic("Invalid picture data");
  AnsiString name = value.substr(1, nameLength);
  if (name != "TJPEGImage") throw EInvalidGraphic("Unsupported picture " + name);
  size_t at = 1 + nameLength;
  if (value.size() < at + 4) throw EInvalidGraphic("Invalid picture data");
  uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n |= uint32_t(static_cast<unsigned char>(value[at + i])) << (8 * i);
  at += 4;
  // The check above ensures that at is within the value, so the subtraction cannot wrap. Bytes
  // beyond the stated length are ignored; a length of 0 passes here but LoadFromBytes raises
  // EJPEG.
  if (value.size() - at < n) throw EInvalidGraphic("Invalid picture data");
  auto jpeg = std::make_unique<TJPEGImage>();
  jpeg->LoadFromBytes(std::vector<uint8_t>(value.begin() + static_cast<long>(at),
                                           value.begin() + static_cast<long>(at + n)));
  FGraphic = std::move(jpeg);
  Changed();
}
