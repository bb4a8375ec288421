// The report printer and the outputs of a report, on QPainter, QImage, QPdfWriter, QPrinter
// and QPrintPreviewDialog.
#include "platform/report/QRPrntr.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGraphicsView>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QScrollBar>
#include <QTimer>

#include <exception>
#include <memory>

#include "platform/gdi/QtGdi.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/QtControls.h"

TQRSeamSet QRSeams;

// ---------------------------------------------------------------------------------------------
// TQRPrinter

TQRPrinter::TQRPrinter(QPainter* painter, int32_t pageNumber)
    : FCanvas(painter), FPageNumber(pageNumber) {
  FDpiX = GetDeviceCaps(FCanvas.Handle(), LOGPIXELSX);
  FDpiY = GetDeviceCaps(FCanvas.Handle(), LOGPIXELSY);
}

int32_t TQRPrinter::XPos(long double value) const { return Round(value * FDpiX / QRUnitsPerInch); }

int32_t TQRPrinter::YPos(long double value) const { return Round(value * FDpiY / QRUnitsPerInch); }

// ---------------------------------------------------------------------------------------------
// TQRPageImage

void TQRPageImage::SaveToFile(const AnsiString& fileName) const {
  QImage image(reinterpret_cast<const uchar*>(Pixels.data()), Width, Height, Width * 4,
               QImage::Format_RGB32);
  if (!image.save(QStr(fileName), "PNG")) {
    throw Exception("Cannot write the page image " + fileName);
  }
}

namespace {

// The paper as Qt describes it: its size, its orientation and no margins, so that the painter's
// origin is the paper's corner.
QPageLayout LayoutOf(const TQRPageSource& source) {
  QPageSize size(QSizeF(double(source.PaperWidthMM()), double(source.PaperLengthMM())),
                 QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
  return QPageLayout(size,
                     source.PaperOrientation() == poLandscape ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void PrepareForReport(QPrinter& printer, const TQRPageSource& source) {
  printer.setFullPage(true);
  printer.setPageLayout(LayoutOf(source));
  // The print job's name in the printer's queue: the application's title.
  printer.setDocName(QStr(Application->Title()));
}

// Sends the printer to the target of the settings.
void ApplyTarget(QPrinter& printer, const TQRPrinterSettings& target) {
  if (!target.OutputFileName.empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStr(target.OutputFileName));
    return;
  }
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setOutputFileName(QString());
  const QString asked = target.PrinterName.empty() ? QPrinterInfo::defaultPrinterName()
                                                   : QStr(target.PrinterName);
  printer.setPrinterName(asked);
  // With a print server running, Qt keeps the printer it had (the default one) for a name that
  // the server does not know; only the name it reports back tells.
  if (asked.isEmpty() || printer.printerName() != asked ||
      printer.outputFormat() != QPrinter::NativeFormat || !printer.isValid()) {
    throw Exception(target.PrinterName.empty() ? AnsiString("There is no printer to print on")
                                               : "The printer " + target.PrinterName +
                                                     " is not available");
  }
}

// The library's progress window while pages go to a printer.
class TPrintProgress {
public:
  explicit TPrintProgress(int32_t pageCount) {
    FWindow.setWindowTitle(u"Printing"_qs);
    FWindow.setCancelButton(nullptr);
    FWindow.setRange(0, pageCount);
    FWindow.setMinimumDuration(0);
    FWindow.setWindowModality(Qt::NonModal);
    FWindow.show();
  }
  void Page(int32_t pageNumber) {
    FWindow.setLabelText(u"Printing page %1 of %2"_qs.arg(pageNumber).arg(FWindow.maximum()));
    FWindow.setValue(pageNumber - 1);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }

private:
  QProgressDialog FWindow;
};

// The one loop over the pages, whatever the device: each page through the source's renderer.
// A print job (progress given) that fails is aborted, so that nothing half-done is printed.
void RenderPages(TQRPageSource& source, QPagedPaintDevice* device, int32_t pageCount,
                 TPrintProgress* progress) {
  QPainter painter;
  if (!painter.begin(device)) throw Exception("The printer cannot be opened");
  try {
    for (int32_t page = 1; page <= pageCount; ++page) {
      if (progress) progress->Page(page);
      if (page > 1) device->newPage();
      TQRPrinter printer(&painter, page);
      source.RenderPage(printer);
    }
  } catch (...) {
    auto* printer = dynamic_cast<QPrinter*>(device);
    if (printer && progress) printer->abort();
    painter.end();
    throw;
  }
  painter.end();
}

void RenderOnPrinter(TQRPageSource& source, QPrinter& printer) {
  int32_t pageCount = source.PreparePages();
  if (pageCount == 0) return;
  TPrintProgress progress(pageCount);
  RenderPages(source, &printer, pageCount, &progress);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Page image, PDF and printer

void QRRenderPageImage(TQRPageSource& source, int32_t pageNumber, int32_t dpi,
                       TQRPageImage& image) {
  EnsureGuiApplication();
  if (dpi <= 0) throw Exception("The resolution of a page image must be positive");
  int32_t pageCount = source.PreparePages();
  if (pageNumber < 1 || pageNumber > pageCount) {
    throw Exception("The report has no page " + IntToStr(pageNumber));
  }
  long double across = source.PaperWidthMM();
  long double down = source.PaperLengthMM();
  if (source.PaperOrientation() == poLandscape) std::swap(across, down);
  int32_t width = Round(across * dpi / 25.4L);
  int32_t height = Round(down * dpi / 25.4L);

  // The page is drawn straight into the caller's pixels, which are cleared to white once: a
  // rendering that fails leaves the caller's image as it was.
  std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0xFFFFFFFFu);
  QImage page(reinterpret_cast<uchar*>(pixels.data()), width, height, width * 4,
              QImage::Format_RGB32);
  int dotsPerMeter = qRound(dpi / 0.0254);
  page.setDotsPerMeterX(dotsPerMeter);
  page.setDotsPerMeterY(dotsPerMeter);
  {
    QPainter painter(&page);
    TQRPrinter printer(&painter, pageNumber);
    source.RenderPage(printer);
  }

  image.Width = width;
  image.Height = height;
  image.Dpi = dpi;
  image.Pixels.swap(pixels);
}

void QRExportToPDF(TQRPageSource& source, const AnsiString& fileName, int32_t dpi) {
  EnsureGuiApplication();
  if (dpi <= 0) throw Exception("The resolution of a PDF file must be positive");
  int32_t pageCount = source.PreparePages();
  QPdfWriter writer(QStr(fileName));
  writer.setResolution(dpi);
  writer.setPageLayout(LayoutOf(source));
  // A PDF file holds at least one page; a report without pages gives a blank one.
  RenderPages(source, &writer, pageCount, nullptr);
}

void QRPrint(TQRPageSource& source) {
  EnsureGuiApplication();
  QPrinter printer(QPrinter::HighResolution);
  TQRPrinterSettings target;
  if (QRSeams.PrintTarget) QRSeams.PrintTarget(target);
  ApplyTarget(printer, target);
  PrepareForReport(printer, source);
  RenderOnPrinter(source, printer);
}

// ---------------------------------------------------------------------------------------------
// Preview

namespace {

class TPreview : public TQRPreviewWindow {
public:
  TPreview(TQRPageSource& source, QPrinter& printer) : FSource(source), FPrinter(printer) {
    FDialog = std::make_unique<QPrintPreviewDialog>(&FPrinter);
    FDialog->setWindowModality(Qt::NonModal);
    FDialog->setModal(false);
    FWidget = FDialog->findChild<QPrintPreviewWidget*>();

    QObject::connect(FDialog.get(), &QPrintPreviewDialog::paintRequested, FDialog.get(),
                     [this](QPrinter* target) { Render(target); });

    // The window's print command renders the report again, onto the printer that the operator
    // chooses (through the seam when one is set).
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : FDialog->findChildren<QAction*>()) {
      if (action->text() != printText) continue;
      QObject::disconnect(action, nullptr, FDialog.get(), nullptr);
      QObject::connect(action, &QAction::triggered, FDialog.get(), [this] { Print(); });
    }
  }

  // Runs the window until it closes; raises what went wrong meanwhile.
  void Run() {
    QEventLoop loop;
    QObject::connect(FDialog.get(), &QDialog::finished, &loop, &QEventLoop::quit);
    // The window shares the main window's taskbar entry; it opens maximised, the page as wide
    // as the window, so that the labels can be read.
    SetWindowClass(FDialog.get());
    FDialog->showMaximized();
    BelongToMainForm(FDialog.get());
    TriggerAction(QCoreApplication::translate("QPrintPreviewDialog", "Fit width"));
    ShowTopOfPage();
    QTimer::singleShot(0, FDialog.get(), [this] {
      if (!QRSeams.PreviewShown) return;
      try {
        QRSeams.PreviewShown(*this);
      } catch (...) {
        Fail(std::current_exception());
      }
    });
    if (!FError) loop.exec();
    FDialog.reset();
    if (FError) std::rethrow_exception(FError);
  }

  int32_t PageCount() const override { return FWidget ? FWidget->pageCount() : 0; }
  bool IsModal() const override {
    return FDialog->isModal() || FDialog->windowModality() != Qt::NonModal;
  }
  void Close() override { FDialog->close(); }

  void Print() override {
    try {
      if (QRSeams.ChoosePrinter) {
        TQRPrinterSettings target;
        if (!QRSeams.ChoosePrinter(target)) return;
        ApplyTarget(FPrinter, target);
      } else {
        QPrintDialog question(&FPrinter, FDialog.get());
        question.setWindowModality(Qt::WindowModal);
        if (question.exec() != QDialog::Accepted) return;
      }
      PrepareForReport(FPrinter, FSource);
      FPrinting = true;
      if (FWidget) FWidget->print();  // asks for the pages on the printer: Render below
      FPrinting = false;
    } catch (...) {
      FPrinting = false;
      Fail(std::current_exception());
      return;
    }
    // The window stays open: the cells stay in place until it closes, so the operator can
    // print the sheet again.
  }

private:
  // At the page's width the page is taller than the window, and Qt's view keeps its centre
  // when it is fitted or resized, so it would open on the empty middle of the sheet. The view
  // shows the top of the page, where the first labels are, every time it takes a new size
  // (the window manager maximises the window after the show), until the operator scrolls.
  void ShowTopOfPage() {
    QGraphicsView* view = FWidget ? FWidget->findChild<QGraphicsView*>() : nullptr;
    if (!view) return;
    FPageView = view;
    QScrollBar* scroll = view->verticalScrollBar();
    scroll->setValue(scroll->minimum());
    QObject::connect(scroll, &QScrollBar::actionTriggered, FDialog.get(),
                     [this] { FPageView = nullptr; });
    view->installEventFilter(&FTopKeeper);
    view->viewport()->installEventFilter(&FTopKeeper);
  }

  // Watches the page view: a new size brings the top of the page back once Qt has fitted the
  // page again; the operator's wheel, keys or mouse on the view end the watch.
  class TTopKeeper : public QObject {
  public:
    explicit TTopKeeper(TPreview& preview) : FPreview(preview) {}
    bool eventFilter(QObject*, QEvent* event) override {
      switch (event->type()) {
        case QEvent::Resize:
          QTimer::singleShot(0, this, [this] {
            if (QGraphicsView* view = FPreview.FPageView)
              view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
          });
          break;
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
          FPreview.FPageView = nullptr;
          break;
        default:
          break;
      }
      return false;
    }

  private:
    TPreview& FPreview;
  };

  // Triggers the window's tool-bar command of that (translated) text.
  void TriggerAction(const QString& text) {
    for (QAction* action : FDialog->findChildren<QAction*>())
      if (action->text() == text) {
        action->trigger();
        return;
      }
  }

  void Render(QPrinter* target) {
    if (FError) return;
    try {
      if (FPrinting) {
        RenderOnPrinter(FSource, *target);
      } else {
        RenderPages(FSource, target, FSource.PreparePages(), nullptr);
      }
    } catch (...) {
      Fail(std::current_exception());
    }
  }

  // Keeps the first error and closes the window once control is back in its loop.
  void Fail(std::exception_ptr error) {
    if (!FError) FError = error;
    QTimer::singleShot(0, FDialog.get(), [this] { FDialog->close(); });
  }

  TQRPageSource& FSource;
  QPrinter& FPrinter;
  std::unique_ptr<QPrintPreviewDialog> FDialog;
  QPrintPreviewWidget* FWidget = nullptr;
  QGraphicsView* FPageView = nullptr;  // whose top is kept in sight; null once the operator scrolls
  TTopKeeper FTopKeeper{*this};
  bool FPrinting = false;
  std::exception_ptr FError;
};

}  // namespace

void QRPreview(TQRPageSource& source) {
  EnsureGuiApplication();
  QPrinter printer(QPrinter::HighResolution);
  PrepareForReport(printer, source);
  TPreview preview(source, printer);
  preview.Run();
}
