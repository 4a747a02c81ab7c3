#pragma once
// The root of the framework's classes: run-time class information, dynamic
// creation by class, and the diagnostics every class can override.

#include <memory>
#include <ostream>

class CObject;

struct CRuntimeClass {
  const char* m_lpszClassName;
  CObject* (*m_pfnCreateObject)();  // null for classes that cannot be made by name
  const CRuntimeClass* m_pBaseClass;

  // A new object of the class, or null when it is not dynamically creatable.
  CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
  bool IsDerivedFrom(const CRuntimeClass* base) const;
};

// Where Dump writes: the diagnostic stream.
class CDumpContext {
 public:
  explicit CDumpContext(std::ostream& out) : out_(out) {}
  template <class T>
  CDumpContext& operator<<(const T& value) {
    out_ << value;
    return *this;
  }

 private:
  std::ostream& out_;
};

class CObject {
 public:
  CObject() = default;
  virtual ~CObject() = default;
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;

  virtual const CRuntimeClass* GetRuntimeClass() const;
  bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

  // Diagnostics: AssertValid checks the object's invariants (in builds with
  // assertions), Dump describes it.
  virtual void AssertValid() const {}
  virtual void Dump(CDumpContext& dc) const;

  static const CRuntimeClass classCObject;
};

// A new object of class `cls`, as a T: null when the class cannot be made by
// name or is not a T (an object made all the same is deleted again).
template <class T>
std::unique_ptr<T> CreateAs(const CRuntimeClass* cls) {
  std::unique_ptr<CObject> object(cls != nullptr ? cls->CreateObject() : nullptr);
  auto* typed = dynamic_cast<T*>(object.get());
  if (typed == nullptr) return nullptr;
  object.release();
  return std::unique_ptr<T>(typed);
}

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                     \
 public:                                                \
  static const CRuntimeClass class##class_name;         \
  const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, create)                        \
  const CRuntimeClass class_name::class##class_name = {#class_name, create,                 \
                                                       RUNTIME_CLASS(base_class_name)};     \
  const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                    \
  CObject* class_name::CreateObject() { return new class_name; }           \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, &class_name::CreateObject)

// Framework diagnostics: checked in builds with assertions, free otherwise.
#ifdef NDEBUG
#define ASSERT(f) ((void)0)
#else
#define ASSERT(f) AfxAssertFailed((f), #f, __FILE__, __LINE__)
#endif
#define ASSERT_VALID(p) (ASSERT((p) != nullptr), (p)->AssertValid())
void AfxAssertFailed(bool ok, const char* expression, const char* file, int line);

// Diagnostic trace output (standard error), in printf style.
void AfxTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
#define TRACE(...) AfxTrace(__VA_ARGS__)
