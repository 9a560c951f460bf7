/*
 * Gives objects their ids and life blocks, tracks the Refs copied while an object tree is copied,
 * and shortens C++ type names. Recording applies to the calling thread alone and fills a vector
 * owned by the caller of BeginRefCopyRecording. RecordRefCopy and ForgetRefCopy need recording to
 * be on, since they use that vector unchecked.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {
std::atomic<int> nextInstanceId{1};
thread_local std::vector<detail::RefCopyRecord>* recording = nullptr;
}  // namespace

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(nextInstanceId++), life_(std::make_shared<ObjectLife>()) {
    life_->object = this;
}

Object::Object(const Object& other) : Object(other.name_) {}

Object::~Object() {
    life_->object = nullptr;
}

namespace detail {
void RecordRefCopy(const RefCopyRecord& record) {
    recording->push_back(record);
}
// Drops a Ref that dies during the copy, so that no record keeps its dangling address. The newest
// record is searched first.
void ForgetRefCopy(void* ref) {
    auto it = std::find_if(recording->rbegin(), recording->rend(), [ref](auto& r) { return r.ref == ref; });
    if (it != recording->rend()) recording->erase(std::next(it).base());
}
bool IsRecordingRefCopies() {
    return recording != nullptr;
}

void BeginRefCopyRecording(std::vector<RefCopyRecord>* records) {
    recording = records;
}
void EndRefCopyRecording() {
    recording = nullptr;
}
}  // namespace detail

std::string TypeNameOf(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    auto templateStart = name.find('<');
    // Looking back from the first '<' leaves template arguments whole: engine::Ref<engine::Object>
    // becomes Ref<engine::Object>.
    auto scope = name.rfind("::", templateStart);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace engine
