// Owns a pen, brush or font and deletes it when it goes.
#pragma once

#include <utility>

#include "platform/win.h"

class GdiObject {
  public:
    GdiObject() = default;
    explicit GdiObject(HGDIOBJ object) : m_object(object) {}
    ~GdiObject() { Reset(); }
    GdiObject(GdiObject&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    GdiObject& operator=(GdiObject&& other) noexcept {
        if (this != &other) {
            Reset();
            m_object = std::exchange(other.m_object, nullptr);
        }
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    HGDIOBJ Get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    void Reset() {
        if (m_object) DeleteObject(m_object);
        m_object = nullptr;
    }

  private:
    HGDIOBJ m_object = nullptr;
};

// Selects an object into a DC for its lifetime and the previous one back afterwards.
class SelectedObject {
  public:
    SelectedObject(HDC hdc, HGDIOBJ object) : m_hdc(hdc), m_previous(SelectObject(hdc, object)) {}
    ~SelectedObject() {
        if (m_previous) SelectObject(m_hdc, m_previous);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

  private:
    HDC m_hdc;
    HGDIOBJ m_previous;
};
