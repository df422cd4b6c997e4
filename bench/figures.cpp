#include "figures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace valmora::bench {

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--smoke") {
      options.smoke = true;
    } else if (name == "--rounds" && i + 1 < argc) {
      options.rounds = std::atoi(argv[++i]);
      if (options.rounds < 1) {
        throw std::runtime_error("--rounds must be positive");
      }
    } else {
      throw std::runtime_error("unknown option " + name);
    }
  }
  return options;
}

int Rounds(const Options& options, int default_rounds) {
  if (options.rounds > 0) {
    return options.rounds;
  }
  return options.smoke ? 1 : default_rounds;
}

void Pairs::Add(double ours, double peer) {
  m_ours.push_back(ours);
  m_peer.push_back(peer);
}

double Pairs::OursMedian() const {
  return Median(m_ours);
}

double Pairs::PeerMedian() const {
  return Median(m_peer);
}

double Pairs::MedianRatio() const {
  std::vector<double> ratios;
  for (size_t i = 0; i < m_ours.size(); ++i) {
    ratios.push_back(m_ours[i] / m_peer[i]);
  }
  return Median(ratios);
}

double Pairs::BestRatio() const {
  return *std::min_element(m_ours.begin(), m_ours.end()) /
         *std::min_element(m_peer.begin(), m_peer.end());
}

double Median(std::vector<double> values) {
  if (values.empty()) {
    throw std::logic_error("no figures to take the median of");
  }
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string DurationText(double seconds) {
  if (seconds >= 1) {
    return Fixed(seconds, 2) + " s";
  }
  if (seconds >= 1e-3) {
    return Fixed(seconds * 1e3, seconds >= 0.1 ? 0 : 1) + " ms";
  }
  return Fixed(seconds * 1e6, seconds >= 1e-4 ? 0 : 1) + " us";
}

void PrintRow(const std::string& figure, const std::string& ours, const std::string& peer,
              const std::string& ratio, const std::string& target, bool met) {
  std::printf("row\t%s\t%s\t%s\t%s\t%s\t%s\n", figure.c_str(), ours.c_str(), peer.c_str(),
              ratio.c_str(), target.c_str(), met ? "yes" : "NO");
  std::fflush(stdout);
}

void PrintRatioRow(const std::string& figure, const std::string& peer_name, const Pairs& pairs,
                   double target) {
  const double ratio = pairs.MedianRatio();
  PrintRow(figure, DurationText(pairs.OursMedian()),
           peer_name + ": " + DurationText(pairs.PeerMedian()),
           Fixed(ratio, 2) + " (" + Fixed(pairs.BestRatio(), 2) + ")", "<= " + Fixed(target, 2),
           ratio <= target);
}

int Main(const char* name, int (*body)(const Options& options), int argc, char** argv) {
  try {
    return body(ParseOptions(argc, argv));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", name, error.what());
    return 1;
  }
}

}  // namespace valmora::bench
