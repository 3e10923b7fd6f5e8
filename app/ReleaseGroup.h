#pragma once

#include <map>
#include <string>

// Calls remove for every name of the group, in name order, and erases it from the registry of
// names to groups.
template <typename Group, typename Remove>
void releaseGroup(std::map<std::string, Group>& registry, Group group, Remove&& remove) {
    for (auto it = registry.begin(); it != registry.end();) {
        if (it->second != group) {
            ++it;
            continue;
        }
        remove(it->first);
        it = registry.erase(it);
    }
}
