#pragma once
#include <vector>

// The samples of one debug graph: a fixed ring, oldest sample at `index`.
class GraphRing
{
public:
    void Create(int count); // count + 1 samples, all 0
    void Add(float v);
    int Size() const { return int(values.size()); }
    int Index() const { return index; }
    // Sample k in age order: 0 the oldest, Size() - 1 the newest.
    float Ordered(int k) const { return values[(index + k) % values.size()]; }

private:
    std::vector<float> values;
    int index = 0;
};
