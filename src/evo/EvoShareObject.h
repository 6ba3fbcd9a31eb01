// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <utility>

namespace Evo {

// Intrusive reference count shared by every object of the menu model. The
// creator holds the first reference; the last Release destroys the object.
// Interfaces derive from it virtually, so a class that combines several of
// them still has exactly one count. Not thread-safe: main thread only.
class IEvoShareObject {
public:
    IEvoShareObject() = default;
    // A copy is a new object: it starts with its own single reference.
    IEvoShareObject(const IEvoShareObject&) : fRefCount(1) {}
    IEvoShareObject& operator=(const IEvoShareObject&) { return *this; }
    virtual ~IEvoShareObject() = default;

    virtual int32_t AddRef();
    // Destroys the object and returns 0 when the last reference goes.
    virtual int32_t Release();

private:
    int32_t fRefCount = 1;
};

// Holds one reference to a shared object and releases it when it goes.
template <class T>
class Ref {
public:
    Ref() = default;
    // Takes over a reference the caller already holds (a new object's first one).
    static Ref Adopt(T* object) { return Ref(object); }
    // Adds a reference of its own.
    static Ref Share(T* object) {
        if (object) object->AddRef();
        return Ref(object);
    }

    Ref(const Ref& other) : fObject(other.fObject) {
        if (fObject) fObject->AddRef();
    }
    Ref(Ref&& other) noexcept : fObject(std::exchange(other.fObject, nullptr)) {}
    template <class U>
    Ref(Ref<U>&& other) noexcept : fObject(other.Detach()) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(fObject, other.fObject);
        return *this;
    }
    ~Ref() { Reset(); }

    void Reset() {
        if (T* object = std::exchange(fObject, nullptr)) object->Release();
    }
    // Gives the held reference to the caller.
    T* Detach() { return std::exchange(fObject, nullptr); }

    T* Get() const { return fObject; }
    T* operator->() const { return fObject; }
    T& operator*() const { return *fObject; }
    explicit operator bool() const { return fObject != nullptr; }

private:
    explicit Ref(T* object) : fObject(object) {}
    T* fObject = nullptr;
};

// Makes a new shared object and hands its first reference to a Ref.
template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
    return Ref<T>::Adopt(new T(std::forward<Args>(args)...));
}

}  // namespace Evo
