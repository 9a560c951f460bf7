/*
 * Defines plain value types that start at zero, false or null. The points keep private floats and
 * describe themselves to the JSON layer through getter and setter pairs, while KeyValue exposes
 * its fields and uses a record macro for that. Points convert to and from the engine's vectors,
 * and key-value lists to and from text.
 */
#pragma once
// The small value types of stage records, replays, reward lists and event payloads.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/json/JsonRecord.h"

// Declarations are enough here because BallIntoBagParameter only holds pointers; code that
// dereferences them needs the full definitions.
class BallCtlBase;
class BagCtl;

namespace WholeDefine {

class Point3 {
  public:
    Point3() = default;
    Point3(float x, float y, float z) : X_(x), Y_(y), Z_(z) {}
    // Explicit, so an engine vector does not turn into a Point3 unnoticed; ToVector is the way
    // back.
    explicit Point3(const engine::Vector3& v) : X_(v.x), Y_(v.y), Z_(v.z) {}

    float X() const { return X_; }
    void SetX(float v) { X_ = v; }
    float Y() const { return Y_; }
    void SetY(float v) { Y_ = v; }
    float Z() const { return Z_; }
    void SetZ(float v) { Z_ = v; }

    static Point3 Zero() { return {}; }
    engine::Vector3 ToVector() const { return {X_, Y_, Z_}; }
    Point3 operator+(const Point3& o) const { return {X_ + o.X_, Y_ + o.Y_, Z_ + o.Z_}; }
    Point3 operator-(const Point3& o) const { return {X_ - o.X_, Y_ - o.Y_, Z_ - o.Z_}; }

    // Pairs each JSON name with the accessors for it, since the fields are private. Renaming a
    // quoted name changes the key, which cuts the member off from text written earlier.
    static auto JsonMembers() {
        return std::make_tuple(engine::JsonProperty("X", &Point3::X, &Point3::SetX),
                               engine::JsonProperty("Y", &Point3::Y, &Point3::SetY),
                               engine::JsonProperty("Z", &Point3::Z, &Point3::SetZ));
    }
    using EngineJsonSelf = Point3;

  private:
    float X_ = 0, Y_ = 0, Z_ = 0;
};

// Its equality works with a tolerance and is therefore not transitive: a may equal b and b equal c
// while a and c differ, which makes it a poor basis for hashing.
class Point2 {
  public:
    Point2() = default;
    Point2(float x, float y) : X_(x), Y_(y) {}
    explicit Point2(const engine::Vector2& v) : X_(v.x), Y_(v.y) {}

    float X() const { return X_; }
    void SetX(float v) { X_ = v; }
    float Y() const { return Y_; }
    void SetY(float v) { Y_ = v; }

    static Point2 Zero() { return {}; }
    engine::Vector2 ToVector() const { return {X_, Y_}; }
    Point2 operator+(const Point2& o) const { return {X_ + o.X_, Y_ + o.Y_}; }
    Point2 operator-(const Point2& o) const { return {X_ - o.X_, Y_ - o.Y_}; }
    // Each coordinate approximately equal (Tools::FloatEquals).
    bool operator==(const Point2& o) const;

    static auto JsonMembers() {
        return std::make_tuple(engine::JsonProperty("X", &Point2::X, &Point2::SetX),
                               engine::JsonProperty("Y", &Point2::Y, &Point2::SetY));
    }
    using EngineJsonSelf = Point2;

  private:
    float X_ = 0, Y_ = 0;
};

class KeyValue {
  public:
    KeyValue() = default;
    KeyValue(int key, int value) : Key(key), Value(value) {}

    int Key = 0;
    int Value = 0;

    // "100=50,200=3" -> [(100, 50), (200, 3)]; empty text gives an empty list. A malformed piece
    // throws std::invalid_argument (reward texts come from the shipped tables).
    static std::vector<KeyValue> ToList(std::string_view text);
    // Writes the form ToList reads: (100, 50) and (200, 3) give 100=50,200=3, and an empty list
    // gives empty text.
    static std::string ToStr(const std::vector<KeyValue>& list);

    ENGINE_JSON_RECORD(KeyValue, Key, Value)
};

// The pointers are not owned: nothing here deletes the objects, so they must outlive the use of
// this value.
struct BallIntoBagParameter {
    BallCtlBase* ballCtl = nullptr;
    BagCtl* bagCtl = nullptr;
};

struct RegretBallParameter {
    int Round = 0;
    bool Auto = false;
};

}  // namespace WholeDefine
