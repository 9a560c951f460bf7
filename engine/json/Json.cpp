#include "engine/json/Json.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/json/JsonWriter.h"

namespace engine {
namespace {

// Builds the document from the parser's events. Members are appended to an object directly, with a
// hash of the names seen so far for the duplicates, so that an object of n members takes time linear
// in n (the ordered object's own insertion searches its members one by one). A repeated name replaces
// the value in its first place, as the ordered object does.
class DocumentBuilder {
  public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(number_integer_t value) { return Add(value); }
    bool number_unsigned(number_unsigned_t value) { return Add(value); }
    bool number_float(number_float_t value, const string_t&) { return Add(value); }
    bool string(string_t& value) { return Add(std::move(value)); }
    bool binary(binary_t& value) { return Add(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(string_t& name) {
        Frame& frame = frames_.back();
        auto& members = static_cast<Members&>(*frame.value->get_ptr<Json::object_t*>());
        size_t at = members.size();
        if (members.size() < kHashFrom) {
            for (size_t i = 0; i < members.size(); ++i)
                if (members[i].first == name) at = i;
        } else {
            if (frame.names.empty()) {
                for (size_t i = 0; i < members.size(); ++i)
                    frame.names.emplace(std::hash<std::string>{}(members[i].first), i);
            }
            size_t hash = std::hash<std::string>{}(name);
            auto [first, last] = frame.names.equal_range(hash);
            for (auto it = first; it != last && at == members.size(); ++it)
                if (members[it->second].first == name) at = it->second;
            if (at == members.size()) frame.names.emplace(hash, at);
        }
        if (at == members.size()) members.emplace_back(std::move(name), nullptr);
        frame.slot = &members[at].second;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = e.what();
        return false;
    }

    Json& Document() { return root_; }
    const std::string& Error() const { return error_; }

  private:
    using Members = std::vector<std::pair<const std::string, Json>>;
    // Small objects search their few members; larger ones keep a hash of the names.
    static constexpr size_t kHashFrom = 16;

    struct Frame {
        Json* value;
        Json* slot = nullptr;                           // the member whose value comes next
        std::unordered_multimap<size_t, size_t> names;  // a hash of each name to its member
    };

    // Where the next value goes; its parent gets no other member while it is open.
    Json* Place(Json&& value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& frame = frames_.back();
        if (frame.value->is_array()) {
            frame.value->push_back(std::move(value));
            return &frame.value->back();
        }
        *frame.slot = std::move(value);
        return frame.slot;
    }
    bool Add(Json value) {
        Place(std::move(value));
        return true;
    }
    bool Open(Json container) {
        if (frames_.size() > static_cast<size_t>(JsonMaxDepth)) {
            error_ = "JSON text nested deeper than " + std::to_string(JsonMaxDepth) + " levels";
            return false;
        }
        frames_.push_back(Frame{Place(std::move(container)), nullptr, {}});
        return true;
    }
    bool Close() {
        frames_.pop_back();
        return true;
    }

    Json root_;
    std::vector<Frame> frames_;
    std::string error_;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    DocumentBuilder builder;
    bool parsed = false;
    try {
        parsed = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json,
                                 true, true);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    if (!parsed) {
        if (error) *error = builder.Error();
        return std::nullopt;
    }
    return std::move(builder.Document());
}

std::string DumpJson(const Json& value) {
    JsonWriter writer;
    writer.Value(value);
    return writer.Take();
}

}  // namespace engine
