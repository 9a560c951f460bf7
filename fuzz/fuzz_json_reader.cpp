// Feeds arbitrary text to the tolerant reader, plain and with "$type", and checks that whatever it
// accepts writes out to text that reads back and writes out the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/TimeSpan.h"
#include "engine/json/JsonSerialize.h"

namespace {

// The gap before 5 leaves 2 to 4 as numbers without an enumerator, so position in the list and
// value differ for Third.
enum class Kind { First = 0, Second = 1, Third = 5 };
ENGINE_JSON_ENUM(Kind, First, Second, Third)

struct Leaf {
    int I = 1;
    float F = 0.5f;
    std::string S = "s";
    ENGINE_JSON_RECORD(Leaf, I, F, S)
};

struct Base {
    virtual ~Base() = default;
    std::string Name;
    ENGINE_JSON_RECORD(Base, Name)
};

struct ChildA : Base {
    std::vector<int> Values;
    Kind K = Kind::Second;
    ENGINE_JSON_RECORD_DERIVED(ChildA, Base, Values, K)
};

// Next can hold another ChildB, so input can build chains of nested polymorphic objects.
struct ChildB : Base {
    std::shared_ptr<Base> Next;
    double D = 0.0;
    ENGINE_JSON_RECORD_DERIVED(ChildB, Base, Next, D)
};

struct Record {
    bool Flag = false;
    int Count = 0;
    std::int64_t Big = 0;
    std::uint32_t Unsigned = 0;
    float F = 0.0f;
    double D = 0.0;
    std::string Name;
    Kind K = Kind::First;
    engine::OrderedMap<Kind, int> ByKind;
    engine::OrderedMap<int, std::string> ById;
    std::map<std::string, double> ByName;
    std::vector<Leaf> Leaves;
    std::optional<Leaf> Maybe;
    std::unique_ptr<Leaf> Owned;
    std::shared_ptr<Base> Poly;
    std::vector<std::shared_ptr<Base>> Polys;
    engine::DateTime When;
    std::optional<engine::DateTime> MaybeWhen;
    engine::TimeSpan Span;
    engine::Json Raw;
    std::vector<std::vector<float>> Grid;
    ENGINE_JSON_RECORD(Record, Flag, Count, Big, Unsigned, F, D, Name, K, ByKind, ById, ByName, Leaves, Maybe,
                       Owned, Poly, Polys, When, MaybeWhen, Span, Raw, Grid)
};

// Rejected text ends the check quietly. For accepted text the two written forms are compared, not
// the input, which may differ in spacing or field order; comparing text also spares the types an
// equality operator. Abort is how a failure reaches the fuzzer, as a crash with the input at hand.
template <typename T>
void CheckRoundTrip(std::string_view text, engine::JsonMode mode) {
    auto first = engine::TryFromJson<T>(text, mode);
    if (!first.value) return;
    std::string written = engine::ToJson(*first.value, mode);
    auto second = engine::TryFromJson<T>(written, mode);
    if (!second.value) std::abort();
    if (engine::ToJson(*second.value, mode) != written) std::abort();
}

}  // namespace

// libFuzzer calls this once before the first input, so both derived types are registered before
// any text naming them is read.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    engine::RegisterJsonType<ChildA, Base>("ChildA");
    engine::RegisterJsonType<ChildB, Base>("ChildB, Assembly-CSharp");
    return 0;
}

// The bytes carry no terminating zero, so the view takes its length from size. Each input goes
// through four round trips, two root types in two modes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (auto mode : {engine::JsonMode::Plain, engine::JsonMode::TypeNames}) {
        CheckRoundTrip<Record>(text, mode);
        CheckRoundTrip<std::vector<std::shared_ptr<Base>>>(text, mode);
    }
    // The result is dropped: this call only has to return normally, for any text.
    engine::FromJson<Leaf>(text);
    return 0;
}
