// Temporary wrapper objects made by FromHandle for handles that no permanent
// object owns. A wrapper lives while its handle does: when the program is
// idle, wrappers of handles that no longer exist are deleted, so a pointer a
// handler got stays valid for as long as the handle it wraps.
#pragma once

#include <unordered_map>

void AfxAddTempCleanup(void (*cleanup)());

template <class T>
class AfxTempMap {
public:
    typedef void (*SetHandle)(T* object, void* handle);
    typedef bool (*IsAlive)(void* handle);

    static T* Lookup(void* handle, SetHandle set, IsAlive alive)
    {
        Map& map = Get();
        auto it = map.find(handle);
        if (it != map.end())
            return it->second.object;
        static const bool registered = (AfxAddTempCleanup(&Cleanup), true);
        (void)registered;
        T* object = new T;
        set(object, handle);
        map[handle] = Entry{ object, set, alive };
        return object;
    }

    // Drops the wrapper of a handle that has just been attached permanently
    // or destroyed by its owner.
    static void Forget(void* handle)
    {
        Map& map = Get();
        auto it = map.find(handle);
        if (it == map.end())
            return;
        Release(it->second);
        map.erase(it);
    }

private:
    struct Entry {
        T* object;
        SetHandle set;
        IsAlive alive;
    };
    typedef std::unordered_map<void*, Entry> Map;

    static Map& Get()
    {
        static Map map;
        return map;
    }
    static void Release(Entry& e)
    {
        e.set(e.object, nullptr);
        delete e.object;
    }
    static void Cleanup()
    {
        Map& map = Get();
        for (auto it = map.begin(); it != map.end();) {
            if (!it->second.alive(it->first)) {
                Release(it->second);
                it = map.erase(it);
            } else {
                ++it;
            }
        }
    }
};
