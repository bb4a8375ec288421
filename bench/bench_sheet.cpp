// The label request as the operator meets it, on the program's own windows and database files
// (fresh copies of the delivered files in a temporary folder, as the tests make them), on Qt's
// offscreen platform:
//
// - Sheet/labels:N/dpi:D: the sheet of N labels (1, 13, 65) built by the report form's build
//   routine and rendered through the report into a page image at D dpi (300, 600, 1200), each
//   round beside the clear of a fresh page image of the same size and format (Qt's RGB32, filled
//   white) as the baseline. The counters give the medians of both and their ratio.
// - Preview/request: the settings window's preview request until the preview window has painted
//   its page, for the first request on a program folder (every database file opened anew) and
//   the second one on the same folder. The counters give the medians in milliseconds.
//
// Run by hand, not by CI. The figures are medians of interleaved rounds, so that a slow spell of
// the machine weighs on both sides alike.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QGraphicsView>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/Settings.h"
#include "app/UnitPrintBarCode.h"
#include "app/UnitPrintBarCodeSet.h"
#include "platform/controls/FlatCtrls.h"
#include "platform/db/ADODB.h"
#include "platform/report/QRPrntr.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/Forms.h"

namespace fs = std::filesystem;

namespace {

// The benchmark paints windows; it needs no display.
const bool kOffscreen = (qputenv("QT_QPA_PLATFORM", "offscreen"), true);

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A program folder of fresh copies, the main window's connection to its main database and a
// working row, as a label request finds them.
class TProgramCopy {
public:
  TProgramCopy() {
    char tmpl[] = "/tmp/barlabel-bench-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    FDir = tmpl;
    for (const char* name : {"BarLabel.ini", "data.mdb", "flag.mdb"})
      fs::copy_file(fs::path(BARLABEL_PROGRAM_DIR) / name, FDir / name);
    SetRunningProgramFolder(FDir.string());
    Application->Initialize();
    const TProgramSettings settings = ReadProgramSettings(FDir.string());
    Application->CreateForm(FMain);
    FMain->SetName("FormBar");
    auto* connection = new TADOConnection(FMain);
    connection->SetName("ADOConnection1");
    connection->SetLoginPrompt(false);
    connection->SetConnectionString(MainConnectionString(FDir.string(), settings.MainPassword));
    connection->SetConnected(true);
    TADOQuery q;
    q.SetConnection(connection);
    q.SQL()->Add("select * from barcode");
    q.Open();
    q.Edit();
    q.FieldByName("编号")->SetAsString("A40156B");
    q.FieldByName("售价")->SetAsString("特价商品 12.50");
    q.Post();
  }
  ~TProgramCopy() {
    while (Application->ComponentCount() > 0) {
      TComponent* c = Application->Components(Application->ComponentCount() - 1);
      if (auto* form = dynamic_cast<TCustomForm*>(c)) form->Free();
      else delete c;
    }
    QCoreApplication::processEvents();
    SetRunningProgramFolder("");
    fs::remove_all(FDir);
  }

private:
  fs::path FDir;
  TForm* FMain = nullptr;
};

// A shown settings window set to print count labels from position 1.
TFormPrintBarCodeSet* SettingsWindow(int count) {
  if (!FormPrintBarCodeSet) Application->CreateForm(FormPrintBarCodeSet);
  FormPrintBarCodeSet->Show();
  FormPrintBarCodeSet->FlatEdit5->SetText("1");
  FormPrintBarCodeSet->FlatEdit6->SetText(IntToStr(count));
  QCoreApplication::processEvents();
  return FormPrintBarCodeSet;
}

// ---------------------------------------------------------------------------------------------

void Sheet(benchmark::State& state) {
  const int labels = int(state.range(0));
  const int dpi = int(state.range(1));
  TProgramCopy copy;
  std::vector<double> clears, renders;
  QRSeams.PreviewShown = [&](TQRPreviewWindow& window) {
    TQuickRep* report = PrintBarCode->QuickRep1;
    const int width = Round(report->PaperWidthMM() * dpi / 25.4L);
    const int height = Round(report->PaperLengthMM() * dpi / 25.4L);
    for (auto _ : state) {
      const Clock::time_point t0 = Clock::now();
      {
        QImage page(width, height, QImage::Format_RGB32);
        page.fill(Qt::white);
        benchmark::DoNotOptimize(page.constBits());
      }
      const Clock::time_point t1 = Clock::now();
      {
        TQRPageImage image;
        report->RenderPageImage(1, dpi, image);
        benchmark::DoNotOptimize(image.Pixels.data());
      }
      const Clock::time_point t2 = Clock::now();
      clears.push_back(Ms(t1 - t0));
      renders.push_back(Ms(t2 - t1));
    }
    window.Close();
  };
  SettingsWindow(labels)->XP_Button2Click(nullptr);
  QRSeams = {};
  const double clear = Median(clears), render = Median(renders);
  state.counters["clear_ms"] = clear;
  state.counters["sheet_ms"] = render;
  state.counters["ratio"] = clear > 0 ? render / clear : 0;
}
BENCHMARK(Sheet)
    ->ArgNames({"labels", "dpi"})
    ->ArgsProduct({{1, 13, 65}, {300, 600, 1200}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

// Closes the preview window once it has painted a page: the first paint of the view of a
// preview that holds pages, then back in the event loop.
class TPaintWatch : public QObject {
public:
  Clock::time_point Painted;
  bool Seen = false;

  bool eventFilter(QObject* object, QEvent* event) override {
    if (Seen || event->type() != QEvent::Paint) return false;
    auto* widget = qobject_cast<QWidget*>(object);
    auto* view = widget ? qobject_cast<QGraphicsView*>(widget->parentWidget()) : nullptr;
    if (!view || view->viewport() != widget) return false;
    auto* preview = qobject_cast<QPrintPreviewWidget*>(view->parentWidget());
    if (!preview || preview->pageCount() == 0) return false;
    Seen = true;
    QTimer::singleShot(0, preview, [this, preview] {
      Painted = Clock::now();
      preview->window()->close();
    });
    return false;
  }
};

// One preview request from the settings window; milliseconds until the page was painted.
double RequestToPainted() {
  TPaintWatch watch;
  qApp->installEventFilter(&watch);
  TFormPrintBarCodeSet* settings = SettingsWindow(65);
  const Clock::time_point start = Clock::now();
  settings->XP_Button2Click(nullptr);
  qApp->removeEventFilter(&watch);
  QCoreApplication::processEvents();
  if (!watch.Seen) std::abort();  // the preview never painted its page
  return Ms(watch.Painted - start);
}

void Preview(benchmark::State& state) {
  std::vector<double> first, second;
  for (auto _ : state) {
    state.PauseTiming();
    {
      TProgramCopy copy;
      state.ResumeTiming();
      first.push_back(RequestToPainted());
      second.push_back(RequestToPainted());
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["first_ms"] = Median(first);
  state.counters["second_ms"] = Median(second);
}
BENCHMARK(Preview)->Name("Preview/request")->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
