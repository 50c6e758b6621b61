// Owns a pen, brush or font and deletes it when it goes.
#pragma once

#include <utility>

#include "platform/win.h"

class GdiObject {
  public:
    GdiObject() = default;
    explicit GdiObject(HGDIOBJ held) : object(held) {}
    ~GdiObject() { Reset(); }
    GdiObject(GdiObject&& other) noexcept : object(std::exchange(other.object, nullptr)) {}
    GdiObject& operator=(GdiObject&& other) noexcept {
        if (this != &other) {
            Reset();
            object = std::exchange(other.object, nullptr);
        }
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    HGDIOBJ Get() const { return object; }
    explicit operator bool() const { return object != nullptr; }
    void Reset() {
        if (object) DeleteObject(object);
        object = nullptr;
    }

  private:
    HGDIOBJ object = nullptr;
};

// Selects an object into a DC for its lifetime and the previous one back afterwards.
class SelectedObject {
  public:
    SelectedObject(HDC hdc, HGDIOBJ object) : dc(hdc), previous(SelectObject(hdc, object)) {}
    ~SelectedObject() {
        if (previous) SelectObject(dc, previous);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

  private:
    HDC dc;
    HGDIOBJ previous;
};
