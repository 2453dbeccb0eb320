// The desktop application during a search of 100,000 real-looking addresses
// (address → postal code, datasets from a file:// folder), offscreen: the
// longest gap between two ticks of a 10 ms timer on the UI thread, which is
// how long a click or a repaint could have had to wait.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "app/list/address_list.h"
#include "bench_support.h"
#include "support/local_http_server.h"
#include "support/test_support.h"
#include "ui/app_look.h"
#include "ui/main_screen.h"
#include "ui/root_widget.h"

namespace {

constexpr std::size_t kRows = 100000;

void BM_DesktopSearch100kLongestEventLoopGap(benchmark::State& state) {
  const tavoru::app::AddressList list = tavoru::app::AddressList::from_columns(
      tavoru::app::numbered_rows(kRows),
      {{"address", tavoru::app::make_column(benchsupport::real_looking_addresses(kRows))}});
  // The address list is built once, outside the loop. Each iteration gets a fresh temporary
  // folder, points TAVORU_DOWNLOAD_BASE_URL at a data site made inside it and shows a new root
  // window, so no dataset or window is carried over from an earlier run.
  for (auto _ : state) {
    const testsupport::TempDir folder(true);
    const testsupport::ScopedEnv site("TAVORU_DOWNLOAD_BASE_URL", testsupport::real_data_site(folder / "site"));
    const testsupport::CapturedLog log;
    tavoru::ui::RootWidget root(log.logger());
    root.setFixedSize(800, 600);
    root.show();
    if (!QTest::qWaitForWindowExposed(&root)) {
      state.SkipWithError("the window was not shown");
      return;
    }
    tavoru::ui::MainScreen& screen = *root.main_screen();
    screen.set_address_list(list);
    auto* button = screen.findChild<QPushButton*>(QStringLiteral("button_searching"));

    QElapsedTimer clock;
    qint64 last_tick = 0;
    qint64 longest_gap = 0;
    QTimer ticker;
    ticker.setInterval(10);
    // Each tick records the time since the tick before it; the first is measured from
    // clock.start(). Ticks at 10, 20 and 180 ms give a longest gap of 160 ms. Ticks only fire
    // while qWaitFor is processing events.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      const qint64 now = clock.elapsed();
      longest_gap = std::max(longest_gap, now - last_tick);
      last_tick = now;
    });
    const auto start = std::chrono::steady_clock::now();
    clock.start();
    ticker.start();
    button->click();
    // Waits up to 300,000 ms (five minutes) for the screen to leave the searching state.
    const bool ended = QTest::qWaitFor([&] { return !screen.searching(); }, 300000);
    ticker.stop();
    // With UseManualTime, this click-to-end time is what the benchmark reports. It is set before
    // the outcome is checked.
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!ended || !screen.status_text().contains(QStringLiteral("検索が完了しました"))) {
      state.SkipWithError("the search did not end with all rows looked up");
      return;
    }
    state.counters["longest_gap_ms"] = static_cast<double>(longest_gap);
  }
}
BENCHMARK(BM_DesktopSearch100kLongestEventLoopGap)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // A QApplication has to exist before any widget is made, so it is created before the benchmarks
  // run. The offscreen platform is used only when QT_QPA_PLATFORM is not already set.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  tavoru::ui::configure_application(application);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
