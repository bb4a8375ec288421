// GDI on QPainter: device contexts, font objects, text output, the face-name mapping and the
// text conversions (see Windows.h and QtGdi.h for what is offered and left out).
#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPaintDevice>
#include <QScreen>

#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/QtGdi.h"
#include "platform/gdi/Windows.h"
#include "platform/rtl/Charset.h"

// ---------------------------------------------------------------------------------------------
// Objects and contexts.

struct TGdiObject {
  LOGFONTA Font;        // the only kind of object offered
  int SelectedIn = 0;   // number of contexts that hold it selected
  bool Stock = false;   // owned by the layer or a TFont, not freed by DeleteObject
};

struct TTextCache;
void FreeTextCache(TTextCache* cache);

struct TDeviceContext {
  QPainter* Painter = nullptr;
  TTextCache* Texts = nullptr;  // what TextOutA has drawn on this context
  bool Screen = false;
  int DpiX = -1, DpiY = -1;  // an override of the device's resolution; -1: none
  UINT TextAlign = TA_LEFT | TA_TOP;
  COLORREF BkColor = RGB(255, 255, 255);
  int BkMode = OPAQUE;
  COLORREF TextColor = RGB(0, 0, 0);
  TGdiObject* Font = nullptr;
  int MapMode = MM_TEXT;
  SIZE WindowExt{1, 1};
  SIZE ViewportExt{1, 1};
  QTransform TextTransform;  // the painter's transform when MM_ANISOTROPIC was set
};

namespace {

// The font a new context starts with: the default face at a 16-pixel cell.
TGdiObject* SystemFont() {
  static TGdiObject* font = [] {
    auto* f = new TGdiObject{};
    std::memset(&f->Font, 0, sizeof f->Font);
    f->Font.lfHeight = 16;
    f->Stock = true;
    return f;
  }();
  return font;
}

void Select(TDeviceContext* dc, TGdiObject* font) {
  if (dc->Font) --dc->Font->SelectedIn;
  dc->Font = font;
  ++font->SelectedIn;
}

int ScreenDpi(bool horizontal) {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (QScreen* screen = app->primaryScreen())
      return qRound(horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY());
  }
  return 96;
}

}  // namespace

HDC CreateDeviceContext(QPainter* painter) {
  auto* dc = new TDeviceContext;
  dc->Painter = painter;
  Select(dc, SystemFont());
  return dc;
}

void DestroyDeviceContext(HDC dc) {
  if (!dc) return;
  if (dc->Font) --dc->Font->SelectedIn;
  FreeTextCache(dc->Texts);
  delete dc;
}

QPainter* PainterOf(HDC dc) { return dc ? dc->Painter : nullptr; }

void SetDeviceResolution(HDC dc, int dpiX, int dpiY) {
  if (!dc) return;
  dc->DpiX = dpiX;
  dc->DpiY = dpiY;
}

int GetDeviceCaps(HDC dc, int index) {
  if (!dc) return 0;
  QPaintDevice* device = dc->Painter ? dc->Painter->device() : nullptr;
  switch (index) {
    case LOGPIXELSX:
      if (dc->DpiX >= 0) return dc->DpiX;
      if (dc->Screen) return ScreenDpi(true);
      return device ? device->logicalDpiX() : 0;
    case LOGPIXELSY:
      if (dc->DpiY >= 0) return dc->DpiY;
      if (dc->Screen) return ScreenDpi(false);
      return device ? device->logicalDpiY() : 0;
    case HORZRES:
      if (dc->Screen) {
        auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        return app && app->primaryScreen() ? app->primaryScreen()->geometry().width() : 0;
      }
      return device ? device->width() : 0;
    case VERTRES:
      if (dc->Screen) {
        auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        return app && app->primaryScreen() ? app->primaryScreen()->geometry().height() : 0;
      }
      return device ? device->height() : 0;
    default:
      return 0;
  }
}

HDC GetDC(HWND hWnd) {
  if (hWnd) return nullptr;  // window contexts are not offered
  HDC dc = CreateDeviceContext(nullptr);
  dc->Screen = true;
  return dc;
}

int ReleaseDC(HWND hWnd, HDC dc) {
  if (hWnd || !dc || !dc->Screen) return 0;
  DestroyDeviceContext(dc);
  return 1;
}

UINT SetTextAlign(HDC dc, UINT align) {
  if (!dc) return GDI_ERROR;
  UINT old = dc->TextAlign;
  dc->TextAlign = align;
  return old;
}
UINT GetTextAlign(HDC dc) { return dc ? dc->TextAlign : GDI_ERROR; }

COLORREF SetBkColor(HDC dc, COLORREF color) {
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->BkColor;
  dc->BkColor = color;
  return old;
}
COLORREF GetBkColor(HDC dc) { return dc ? dc->BkColor : CLR_INVALID; }

int SetBkMode(HDC dc, int mode) {
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int old = dc->BkMode;
  dc->BkMode = mode;
  return old;
}
int GetBkMode(HDC dc) { return dc ? dc->BkMode : 0; }

COLORREF SetTextColor(HDC dc, COLORREF color) {
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->TextColor;
  dc->TextColor = color;
  return old;
}
COLORREF GetTextColor(HDC dc) { return dc ? dc->TextColor : CLR_INVALID; }

namespace {
TGdiObjectCounts ObjectCounts;
}  // namespace

TGdiObjectCounts GdiObjectCounts() { return ObjectCounts; }

HFONT CreateFontIndirectA(const LOGFONTA* lf) {
  if (!lf) return nullptr;
  ++ObjectCounts.Made;
  auto* font = new TGdiObject{};
  font->Font = *lf;
  font->Font.lfFaceName[LF_FACESIZE - 1] = '\0';
  return font;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj) {
  if (!dc || !obj) return nullptr;
  TGdiObject* old = dc->Font;
  Select(dc, obj);
  return old;
}

BOOL DeleteObject(HGDIOBJ obj) {
  if (!obj || obj->Stock || obj->SelectedIn > 0) return FALSE;
  ++ObjectCounts.Freed;
  delete obj;
  return TRUE;
}

const LOGFONTA* LogFontOf(HGDIOBJ font) { return font ? &font->Font : nullptr; }

void SetLogFont(HGDIOBJ font, const LOGFONTA& lf) {
  if (!font) return;
  font->Font = lf;
  font->Font.lfFaceName[LF_FACESIZE - 1] = '\0';
}

HGDIOBJ CreateOwnedFont(const LOGFONTA& lf) {
  HGDIOBJ font = CreateFontIndirectA(&lf);
  font->Stock = true;
  return font;
}

void FreeOwnedFont(HGDIOBJ font) {
  if (font) ++ObjectCounts.Freed;
  delete font;
}

// ---------------------------------------------------------------------------------------------
// Faces and metrics.

namespace {

const QString kSongFamily = QStringLiteral("AR PL UMing CN");
const QString kSansFamily = QStringLiteral("Liberation Sans");

AnsiString FaceOf(const LOGFONTA& lf) {
  return AnsiString(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
}

// Ascent and descent of a family, per pixel of em, as the font files give them.
struct TFaceRatios {
  qreal Ascent;
  qreal Descent;
};

TFaceRatios RatiosOf(const QString& family) {
  static QHash<QString, TFaceRatios> cache;
  auto it = cache.constFind(family);
  if (it != cache.constEnd()) return *it;
  constexpr int kReference = 2048;
  QFont f;
  f.setFamilies({family, kSongFamily});
  f.setPixelSize(kReference);
  QFontMetricsF fm(f);
  TFaceRatios r{fm.ascent() / kReference, fm.descent() / kReference};
  if (r.Ascent + r.Descent <= 0) r = {0.905, 0.212};  // the proportions of Arial
  cache.insert(family, r);
  return r;
}

// The em size in whole pixels and the cell of a record: a positive height is the cell
// (ascent + descent), a negative one the em, 0 the default 16-pixel cell.
struct TResolved {
  int Em;
  TCellMetrics Cell;
};

TResolved Resolve(const LOGFONTA& lf) {
  TFaceRatios r = RatiosOf(FamilyForFace(FaceOf(lf)));
  const qreal cellPerEm = r.Ascent + r.Descent;
  TResolved out{};
  if (lf.lfHeight >= 0) {
    int cell = lf.lfHeight == 0 ? 16 : lf.lfHeight;
    out.Em = std::max(1, int(std::lround(cell / cellPerEm)));
    out.Cell.Ascent = int(std::lround(cell * r.Ascent / cellPerEm));
    out.Cell.Descent = cell - out.Cell.Ascent;
  } else {
    out.Em = -lf.lfHeight;
    int cell = int(std::lround(out.Em * cellPerEm));
    out.Cell.Ascent = int(std::lround(out.Em * r.Ascent));
    out.Cell.Descent = cell - out.Cell.Ascent;
  }
  return out;
}

QFont FontAtEm(const LOGFONTA& lf, int em) {
  QFont f;
  f.setFamilies({FamilyForFace(FaceOf(lf)), kSongFamily});
  f.setPixelSize(em);
  int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min<LONG>(lf.lfWeight, 1000);
  f.setWeight(QFont::Weight(weight));
  f.setItalic(lf.lfItalic != 0);
  f.setUnderline(lf.lfUnderline != 0);
  f.setStrikeOut(lf.lfStrikeOut != 0);
  return f;
}

}  // namespace

QString FamilyForFace(const AnsiString& face) {
  QString name = QStr(face).trimmed();
  if (name.isEmpty()) return kSansFamily;
  if (name == u"宋体" || name == u"新宋体" || name.compare(u"SimSun", Qt::CaseInsensitive) == 0 ||
      name.compare(u"NSimSun", Qt::CaseInsensitive) == 0)
    return kSongFamily;
  if (name.compare(u"Arial", Qt::CaseInsensitive) == 0 ||
      name.compare(u"MS Sans Serif", Qt::CaseInsensitive) == 0)
    return kSansFamily;
  return name;
}

QFont QtFontOf(const LOGFONTA& lf) { return FontAtEm(lf, Resolve(lf).Em); }

TCellMetrics CellMetricsOf(const LOGFONTA& lf) { return Resolve(lf).Cell; }

int TextWidthOf(const LOGFONTA& lf, const char* text, int c) {
  if (!text || c <= 0) return 0;
  QFontMetricsF fm(QtFontOf(lf));
  return int(std::lround(fm.horizontalAdvance(QStr(AnsiString(text, c)))));
}

// The texts a context has drawn. A label sheet draws the same two strings on every label, in
// fonts far above the size up to which Qt keeps rasterised glyphs, so that each would be laid out
// and filled from its outlines again and again. A text drawn again on the same context in the
// same font takes its Qt font, its string and its width from here; on a raster device of one
// pixel per unit, where the painter only moves (no rotation or scale), it is also drawn from a
// picture of its pixels made by Qt itself the second time it is drawn at the same fraction of a
// pixel: the picture is the text drawn with the same font and hints onto a transparent image,
// and drawing it over the page composes it as drawing the text composes its coverage, up to the
// rounding of one level.
struct TTextCache {
  static constexpr size_t kTexts = 64;  // a context that draws more starts over
  static constexpr size_t kMasks = 4;   // per text: the oldest picture goes
  struct TMask {
    QPointF Origin;    // of the text, in painter coordinates
    QPointF Fraction;  // of the painter's move, in device pixels
    QRgb Colour;
    QPainter::RenderHints Hints;
    QPoint Offset;  // of the picture's corner from the painter's whole move
    QImage Picture;
  };
  struct TEntry {
    QFont Font;
    QString Text;
    qreal Width = 0;
    TResolved Resolved{};
    int Uses = 0;
    std::vector<TMask> Masks;
  };
  std::unordered_map<std::string, TEntry> Entries;
};

void FreeTextCache(TTextCache* cache) { delete cache; }

namespace {

std::string TextKey(const LOGFONTA& lf, const char* text, int c) {
  std::string key = FaceOf(lf);
  const LONG numbers[] = {lf.lfHeight, lf.lfWeight, lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut};
  key.push_back('\0');
  key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
  key.append(text, size_t(c));
  return key;
}

TTextCache::TEntry& EntryFor(TDeviceContext* dc, const char* text, int c) {
  if (!dc->Texts) dc->Texts = new TTextCache;
  auto& entries = dc->Texts->Entries;
  const LOGFONTA& lf = dc->Font->Font;
  std::string key = TextKey(lf, text, c);
  auto it = entries.find(key);
  if (it != entries.end()) return it->second;
  if (entries.size() >= TTextCache::kTexts) entries.clear();
  TTextCache::TEntry& e = entries[std::move(key)];
  e.Resolved = Resolve(lf);
  e.Font = FontAtEm(lf, e.Resolved.Em);
  e.Text = QStr(AnsiString(text, c));
  e.Width = QFontMetricsF(e.Font).horizontalAdvance(e.Text);
  return e;
}

// Draws the entry's text with its origin at origin (painter coordinates) from a picture of its
// pixels; false where that cannot give what drawing the text gives. The picture is drawn with
// the same painter coordinates as the text on the page, moved by whole pixels only, so that Qt
// places and rounds every glyph as it does on the page.
bool DrawFromPicture(QPainter* p, TTextCache::TEntry& e, QPointF origin, const QColor& colour) {
  QPaintEngine* engine = p->paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return false;
  // A device of more pixels than painter units (a high-resolution screen) scales what it is
  // given: a picture made at one pixel per unit would come out coarse there.
  QPaintDevice* device = p->device();
  if (!device || device->devicePixelRatio() != 1.0) return false;
  const QTransform t = p->transform();
  if (t.type() > QTransform::TxTranslate || p->compositionMode() != QPainter::CompositionMode_SourceOver ||
      p->opacity() != 1.0)
    return false;
  if (++e.Uses < 2) return false;  // a text drawn once is drawn as it is

  // The painter's move in whole pixels and the rest, which the picture keeps.
  const QPoint whole(int(std::floor(t.dx())), int(std::floor(t.dy())));
  const QPointF fraction(t.dx() - whole.x(), t.dy() - whole.y());
  const QRgb rgb = colour.rgba();
  const QPainter::RenderHints hints = p->renderHints();
  TTextCache::TMask* mask = nullptr;
  for (TTextCache::TMask& m : e.Masks)
    if (m.Origin == origin && m.Fraction == fraction && m.Colour == rgb && m.Hints == hints)
      mask = &m;
  if (!mask) {
    // The ink of the text, its advance and its line, with room for smoothing and decorations,
    // in device pixels from the painter's whole move.
    QFontMetricsF fm(e.Font);
    const QRectF box = fm.boundingRect(e.Text)
                           .united(QRectF(0, -fm.ascent(), e.Width, fm.height()))
                           .translated(origin + fraction);
    const int pad = 2 + int(std::ceil(fm.lineWidth() + fm.height() / 16));
    const int x0 = int(std::floor(box.left())) - pad, y0 = int(std::floor(box.top())) - pad;
    const int x1 = int(std::ceil(box.right())) + pad + 1, y1 = int(std::ceil(box.bottom())) + pad + 1;
    QImage picture(x1 - x0, y1 - y0, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) return false;
    picture.setDotsPerMeterX(qRound(device->logicalDpiX() / 0.0254));
    picture.setDotsPerMeterY(qRound(device->logicalDpiY() / 0.0254));
    picture.fill(Qt::transparent);
    {
      QPainter mp(&picture);
      mp.setRenderHints(hints);
      mp.translate(fraction.x() - x0, fraction.y() - y0);
      mp.setFont(e.Font);
      mp.setPen(colour);
      mp.drawText(origin, e.Text);
    }
    if (e.Masks.size() >= TTextCache::kMasks) e.Masks.erase(e.Masks.begin());
    e.Masks.push_back({origin, fraction, rgb, hints, QPoint(x0, y0), std::move(picture)});
    mask = &e.Masks.back();
  }
  p->save();
  p->resetTransform();
  p->drawImage(whole + mask->Offset, mask->Picture);
  p->restore();
  return true;
}

}  // namespace

BOOL TextOutA(HDC dc, int x, int y, const char* text, int c) {
  if (!dc || !dc->Painter || !text || c < 0) return FALSE;
  if (c == 0) return TRUE;
  const LOGFONTA& lf = dc->Font->Font;
  TTextCache::TEntry& e = EntryFor(dc, text, c);
  const TResolved& res = e.Resolved;
  const qreal width = e.Width;

  qreal left = 0;
  if ((dc->TextAlign & TA_CENTER) == TA_CENTER) left = -width / 2;
  else if (dc->TextAlign & TA_RIGHT) left = -width;
  qreal baseline = res.Cell.Ascent;
  if ((dc->TextAlign & TA_BASELINE) == TA_BASELINE) baseline = 0;
  else if (dc->TextAlign & TA_BOTTOM) baseline = -res.Cell.Descent;

  QPainter* p = dc->Painter;
  p->save();
  p->translate(x, y);
  if (lf.lfEscapement % 3600 != 0) p->rotate(-lf.lfEscapement / 10.0);  // GDI turns left
  if (dc->BkMode == OPAQUE)
    p->fillRect(QRectF(left, baseline - res.Cell.Ascent, width, res.Cell.Height()),
                QtColorOf(dc->BkColor));
  const QColor colour = QtColorOf(dc->TextColor);
  if (!DrawFromPicture(p, e, QPointF(left, baseline), colour)) {
    p->setFont(e.Font);
    p->setPen(colour);
    p->drawText(QPointF(left, baseline), e.Text);
  }
  p->restore();
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Conversions and the application object.

QColor QtColorOf(COLORREF color) {
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QString QStr(const AnsiString& cp936) {
  AnsiString utf8 = Cp936ToUtf8(cp936);
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

AnsiString AStr(const QString& text) {
  QByteArray utf8 = text.toUtf8();
  return Utf8ToCp936(AnsiString(utf8.constData(), size_t(utf8.size())));
}

void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "barlabel";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// ---------------------------------------------------------------------------------------------
// Mapping modes: the scale of MM_ANISOTROPIC is applied to the painter in front of the
// transform that it had in MM_TEXT.

namespace {

void ApplyMapping(HDC dc) {
  if (!dc->Painter || dc->MapMode != MM_ANISOTROPIC) return;
  if (dc->WindowExt.cx == 0 || dc->WindowExt.cy == 0) return;
  const qreal sx = qreal(dc->ViewportExt.cx) / dc->WindowExt.cx;
  const qreal sy = qreal(dc->ViewportExt.cy) / dc->WindowExt.cy;
  dc->Painter->setWorldTransform(QTransform::fromScale(sx, sy) * dc->TextTransform);
}

}  // namespace

int SetMapMode(HDC dc, int mode) {
  if (!dc || (mode != MM_TEXT && mode != MM_ANISOTROPIC)) return 0;
  const int previous = dc->MapMode;
  if (mode == previous) return previous;
  if (mode == MM_ANISOTROPIC) {
    if (dc->Painter) dc->TextTransform = dc->Painter->worldTransform();
    dc->MapMode = mode;
    ApplyMapping(dc);
  } else {
    if (dc->Painter) dc->Painter->setWorldTransform(dc->TextTransform);
    dc->MapMode = mode;
  }
  return previous;
}

int GetMapMode(HDC dc) { return dc ? dc->MapMode : 0; }

BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* old) {
  if (!dc) return FALSE;
  if (old) *old = dc->WindowExt;
  if (dc->MapMode != MM_ANISOTROPIC) return TRUE;
  if (x == 0 || y == 0) return FALSE;
  dc->WindowExt = SIZE{x, y};
  ApplyMapping(dc);
  return TRUE;
}

BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* old) {
  if (!dc) return FALSE;
  if (old) *old = dc->ViewportExt;
  if (dc->MapMode != MM_ANISOTROPIC) return TRUE;
  if (x == 0 || y == 0) return FALSE;
  dc->ViewportExt = SIZE{x, y};
  ApplyMapping(dc);
  return TRUE;
}
