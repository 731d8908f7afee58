#include "comparison.h"

namespace bench {

std::vector<Comparison>& Comparison::all()
{
    static std::vector<Comparison> comparisons;
    return comparisons;
}

int Comparison::add(Comparison comparison)
{
    all().push_back(std::move(comparison));
    return static_cast<int>(all().size());
}

}  // namespace bench
