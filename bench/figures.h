#pragma once

#include <chrono>
#include <string>
#include <vector>

// What every benchmark shares: timing, the figures of repeated rounds, and the rows that
// bench/run gathers into one table. Valmora and its peer take turns within each round, so that
// a slow moment of the shared machine falls on both; the verdict is on the median of the
// per-round ratios.
namespace valmora::bench {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start);

// The options every benchmark takes: --smoke runs each case once at its smallest size, to
// prove the benchmark works; --rounds N repeats each case N times.
struct Options {
  bool smoke = false;
  int rounds = 0;  // 0: the benchmark's own default
};
Options ParseOptions(int argc, char** argv);
// The rounds to run: the option when given, one in a smoke run, the default otherwise.
int Rounds(const Options& options, int default_rounds);

// Paired timings of Valmora and its peer, one pair per round.
class Pairs {
 public:
  void Add(double ours, double peer);
  double OursMedian() const;
  double PeerMedian() const;
  // The median of the per-round ratios, and the ratio of the best times.
  double MedianRatio() const;
  double BestRatio() const;
  size_t size() const { return m_ours.size(); }

 private:
  std::vector<double> m_ours;
  std::vector<double> m_peer;
};

double Median(std::vector<double> values);

// Who goes first alternates, so that neither always finds the other's work in the caches.
template <typename Ours, typename Peer>
void TimeInTurn(int round, const Ours& ours, const Peer& peer, Pairs& pairs) {
  if (round % 2 == 0) {
    const double first = ours();
    pairs.Add(first, peer());
  } else {
    const double first = peer();
    pairs.Add(ours(), first);
  }
}

// Human figures: "12.3 ms", "850 us".
std::string DurationText(double seconds);
std::string Fixed(double value, int decimals);

// One row of the table: the figure, Valmora's value, the peer's (named), the ratio (median of
// the rounds, best in brackets), the target and whether it is met. Printed on standard output
// as tab-separated fields after the word "row"; everything else a benchmark prints goes to
// standard error.
void PrintRow(const std::string& figure, const std::string& ours, const std::string& peer,
              const std::string& ratio, const std::string& target, bool met);

// The usual row: timings against a peer, met when the median ratio is at most `target`.
void PrintRatioRow(const std::string& figure, const std::string& peer_name, const Pairs& pairs,
                   double target);

// Runs `body` and turns an exception into a message and exit status 1.
int Main(const char* name, int (*body)(const Options& options), int argc, char** argv);

}  // namespace valmora::bench
