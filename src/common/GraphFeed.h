#pragma once
#include <string>

// What a producer of debug-graph samples sees of the graph set: graphs by
// their position in the set. Used under the set's lock, from any thread; no
// renderer or GUI work happens here (titles wait for the main thread).
class GraphFeed
{
public:
    virtual ~GraphFeed() = default;
    virtual int Count() const = 0;
    virtual void AddVal(int graph, float v) = 0;
    virtual void SetUpdate(int graph) = 0;
    virtual void SetTitle(int graph, const std::string& text) = 0; // shown by the next redraw
};

// The owner of the graph set: runs a producer with the set locked.
class GraphSink
{
public:
    virtual ~GraphSink() = default;
    // work(feed) runs under the set's lock; not at all while no set exists.
    template <class Work> void Feed(Work&& work)
    {
        if (GraphFeed* f = Lock())
        {
            work(*f);
            Unlock();
        }
    }

protected:
    virtual GraphFeed* Lock() = 0; // null and unlocked when there is no set
    virtual void Unlock() = 0;
};
