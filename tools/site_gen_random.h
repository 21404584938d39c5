#pragma once
#include <QStringList>

#include <cstdint>

namespace orvanel::site {

// splitmix64: tiny, fast, and the same sequence on every platform and
// library version, so a seed always gives the same site.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n); n > 0. The modulo bias is irrelevant at these sizes.
    int below(int n) { return int(next() % std::uint64_t(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool percent(int p) { return below(100) < p; }
    const QString &pick(const QStringList &list) { return list[below(int(list.size()))]; }

private:
    std::uint64_t m_state;
};

} // namespace orvanel::site
