#pragma once
#include <ostream>

namespace vl::translator
{
// A row of marks under a 49-dot scale, one every 2 % of the items.
class Progress
{
public:
    Progress(int count, char mark, std::ostream& console);
    void Step(int index);
    void Finish();

private:
    int count_;
    char mark_;
    std::ostream& console_;
    float threshold_ = 2.f;
};
} // namespace vl::translator
