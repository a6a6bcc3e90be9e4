/*
 * Finds a window by its title among the programs this process started and asks the X server to
 * resize it. ResizeChildWindow opens its own display connection and Find walks the window tree
 * down from the root. For each window Title is compared first; on a match Pid and ParentOf tell
 * whether the owner is a child of this process. Nothing is kept between calls, so a caller can
 * simply try again while the window is not there yet.
 */
#include "XWindowResize.h"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace
{
using DisplayPtr = std::unique_ptr<Display, int (*)(Display*)>;

// One property of a window as bytes (8-bit items) or longs (32-bit items, as Xlib hands them).
std::vector<unsigned char> Property(Display* d, Window w, Atom name, Atom type, int& format, unsigned long& items)
{
    Atom got = None;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    items = 0;
    std::vector<unsigned char> out;
    // The length 1024 counts 32-bit units, so at most 4096 bytes of a property are read.
    if (XGetWindowProperty(d, w, name, 0, 1024, False, type, &got, &format, &items, &after, &data) != Success)
        return out;
    // Xlib hands 32-bit items over as longs, so on a 64-bit system one item takes 8 bytes, not 4.
    if (data && got == type)
        out.assign(data, data + items * (format == 32 ? sizeof(long) : size_t(format / 8)));
    else
        items = 0;
    // Xlib may allocate the buffer even when the type does not match, so it is freed on both
    // paths.
    if (data) XFree(data);
    return out;
}

std::string Title(Display* d, Window w)
{
    int format = 0;
    unsigned long items = 0;
    // The UTF-8 title is preferred; the older WM_NAME is read only when that one is absent or
    // empty.
    const auto utf8 = Property(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False),
                               format, items);
    if (!utf8.empty() && format == 8) return std::string(utf8.begin(), utf8.end());
    char* name = nullptr;
    std::string out;
    if (XFetchName(d, w, &name) && name) out = name;
    if (name) XFree(name);
    return out;
}

long Pid(Display* d, Window w)
{
    int format = 0;
    unsigned long items = 0;
    const auto v = Property(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, format, items);
    // A window without the property gives -1. ParentOf then finds no such process and also returns
    // -1, which never equals our own pid.
    if (format != 32 || items < 1) return -1;
    return *reinterpret_cast<const long*>(v.data());
}

// The parent of a process, from /proc/<pid>/stat (its name may hold spaces and brackets).
long ParentOf(long pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::stringstream s;
    s << f.rdbuf();
    const std::string text = s.str();
    // The search is for the last bracket: in "12 (a (b) c) S 7" the name ends there, and the state
    // S and parent 7 follow.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 1));
    std::string state;
    long parent = -1;
    rest >> state >> parent;
    return parent;
}

// The first window under `w` (itself included) with this title whose program is our child.
Window Find(Display* d, Window w, const std::string& title, int depth)
{
    if (Title(d, w) == title && ParentOf(Pid(d, w)) == long(::getpid())) return w;
    Window root = 0, parent = 0, *kids = nullptr;
    unsigned int n = 0;
    // The depth limits the walk to three levels below the root, enough to look inside the frames
    // window managers put around windows.
    if (depth <= 0 || !XQueryTree(d, w, &root, &parent, &kids, &n)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < n && !found; ++i) found = Find(d, kids[i], title, depth - 1);
    if (kids) XFree(kids);
    return found;
}
} // namespace

bool xwindow::ResizeChildWindow(const std::string& title, int w, int h, std::string& error)
{
    DisplayPtr d(XOpenDisplay(nullptr), XCloseDisplay);
    if (!d)
    {
        error = "no X display";
        return false;
    }
    const Window win = Find(d.get(), DefaultRootWindow(d.get()), title, 3);
    if (!win)
    {
        error = "no window \"" + title + "\" of a program this test started";
        return false;
    }
    XResizeWindow(d.get(), win, unsigned(w), unsigned(h));
    // XResizeWindow only queues the request. XSync sends it and waits until the server has
    // processed it, though a window manager may still choose another size.
    XSync(d.get(), False);
    return true;
}
