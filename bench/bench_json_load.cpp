// Loading a saved record whose dictionary holds 160,000 keys (parse and conversion), against the same
// values as a plain list: an object's members cost about what a list's elements cost, so the load grows
// linearly with the number of keys. Also prints the seconds of the 160,000-key load.
#include <cstdio>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "engine/core/OrderedMap.h"
#include "engine/json/JsonSerialize.h"

namespace {

struct KeyedRecord {
    int Version = 0;
    engine::OrderedMap<std::string, int> Counts;
    ENGINE_JSON_RECORD(KeyedRecord, Version, Counts)
};

struct ListRecord {
    int Version = 0;
    std::vector<int> Counts;
    ENGINE_JSON_RECORD(ListRecord, Version, Counts)
};

std::string Text(int count, bool keyed) {
    std::string text = keyed ? R"({"Version":2,"Counts":{)" : R"({"Version":2,"Counts":[)";
    for (int i = 0; i < count; ++i) {
        if (i) text += ',';
        if (keyed) text += "\"key" + std::to_string(i) + "\":";
        text += std::to_string(i);
    }
    return text + (keyed ? "}}" : "]}");
}

}  // namespace

int main() {
    for (int count : {16000, 160000}) {
        std::string keyed = Text(count, true);
        std::string list = Text(count, false);
        double keyedSeconds = bench::BestSeconds(5, [&] {
            if (!engine::TryFromJson<KeyedRecord>(keyed).value) std::abort();
        });
        double listSeconds = bench::BestSeconds(5, [&] {
            if (!engine::TryFromJson<ListRecord>(list).value) std::abort();
        });
        std::string name = "record of " + std::to_string(count) + " keys vs a list";
        bench::Report(name.c_str(), keyedSeconds, listSeconds);
    }
}
