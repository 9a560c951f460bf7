#pragma once
// How a pocket-event record talks to the table object that shows and executes it.
#include <any>
#include <string>

class IBagEventObjectListener {
  public:
    virtual ~IBagEventObjectListener() = default;
    virtual void Expired(const std::string& uniqueID) = 0;
    virtual void TriggerEnter(const std::string& uniqueID, const std::any& payload) = 0;
};
