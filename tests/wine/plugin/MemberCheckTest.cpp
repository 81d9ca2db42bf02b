// Checking a late-bound call against type information (com/MemberCheck.h),
// on the members of the stand-in descriptions laid out otherwise: invoke
// kinds, argument counts with optional arguments, argument types, object
// results, and a DISPID that names another member.
#include <gtest/gtest.h>

#include <vector>

#include "StandInVariants.h"
#include "com/MemberCheck.h"
#include "com/Variant.h"
#include "win32/ComPtr.h"

namespace tandrel::testing {
namespace {

using win32::ComPtr;

// An argument of a case.
enum class Arg { kNumber, kFlag, kText, kObject, kLeftOut };

struct CallCase {
  const char* name;
  const IID* iid;
  const wchar_t* member;    // looked up for its DISPID
  const wchar_t* calledAs;  // the name the call gives (null: member)
  INVOKEKIND kind;
  std::vector<Arg> args;
  HRESULT expected;
};
void PrintTo(const CallCase& c, std::ostream* out) { *out << c.name; }

// The declarations of the stand-in descriptions laid out otherwise.
class VariantTypesTest : public ::testing::Test {
 protected:
  static ComPtr<ITypeInfo> TypeInfo(const IID& iid) {
    ComPtr<ITypeLib> library;
    EXPECT_EQ(S_OK, LoadTypeLibEx(TANDREL_VARIANTS_DLL, REGKIND_NONE, library.put()));
    ComPtr<ITypeInfo> info;
    if (library) {
      EXPECT_EQ(S_OK, library->GetTypeInfoOfGuid(iid, info.put()));
    }
    return info;
  }
};

class MemberCheckTest : public VariantTypesTest, public ::testing::WithParamInterface<CallCase> {};

// An object to pass: any will do, the check never calls it.
class AnyObject final : public IDispatch {
 public:
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    *out = (iid == IID_IUnknown || iid == IID_IDispatch) ? this : nullptr;
    return *out ? S_OK : E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 1; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                      UINT*) override {
    return E_NOTIMPL;
  }
};

VARIANT Make(Arg arg, BSTR text, IDispatch* object) {
  VARIANT v;
  switch (arg) {
    case Arg::kNumber:
      V_VT(&v) = VT_I4;
      V_I4(&v) = 2;
      break;
    case Arg::kFlag:
      V_VT(&v) = VT_BOOL;
      V_BOOL(&v) = VARIANT_TRUE;
      break;
    case Arg::kText:
      V_VT(&v) = VT_BSTR;
      V_BSTR(&v) = text;
      break;
    case Arg::kObject:
      V_VT(&v) = VT_DISPATCH;
      V_DISPATCH(&v) = object;
      break;
    case Arg::kLeftOut:
      V_VT(&v) = VT_ERROR;
      V_ERROR(&v) = DISP_E_PARAMNOTFOUND;
      break;
  }
  return v;
}

TEST_P(MemberCheckTest, ChecksTheCallAgainstTheDeclaration) {
  const CallCase& c = GetParam();
  ComPtr<ITypeInfo> declared = TypeInfo(*c.iid);
  ASSERT_TRUE(declared);
  DISPID id = 0;
  LPOLESTR name = const_cast<LPOLESTR>(c.member);
  ASSERT_EQ(S_OK, declared->GetIDsOfNames(&name, 1, &id));
  com::Bstr text(L"DMX Tandrel");
  AnyObject any;
  std::vector<VARIANT> args;
  for (Arg a : c.args) args.push_back(Make(a, text.get(), &any));
  EXPECT_EQ(c.expected, com::CheckCall(declared.get(), id, c.calledAs ? c.calledAs : c.member,
                                       c.kind, args.data(), static_cast<unsigned>(args.size())));
}

const IID* const kWide = &IID_IWideModuleDescription;
const IID* const kCollection = &IID_IWideMessageCollection;
constexpr INVOKEKIND kGet = INVOKE_PROPERTYGET, kPut = INVOKE_PROPERTYPUT,
                     kPutRef = INVOKE_PROPERTYPUTREF, kCall = INVOKE_FUNC;

INSTANTIATE_TEST_SUITE_P(
    Calls, MemberCheckTest,
    ::testing::Values(
        CallCase{"TextPut", kWide, L"Name", nullptr, kPut, {Arg::kText}, S_OK},
        CallCase{"PutOfAReadOnlyProperty",
                 kWide,
                 L"HostVersion",
                 nullptr,
                 kPut,
                 {Arg::kText},
                 DISP_E_MEMBERNOTFOUND},
        CallCase{"DispIdOfAnotherName",
                 kWide,
                 L"Name",
                 L"FullName",
                 kPut,
                 {Arg::kText},
                 DISP_E_MEMBERNOTFOUND},
        CallCase{"FlagIntoANumber", kWide, L"Configurable", nullptr, kPut, {Arg::kFlag}, S_OK},
        CallCase{"FlagIntoAShort", kWide, L"StartHidden", nullptr, kPut, {Arg::kFlag}, S_OK},
        CallCase{"TextIntoANumber",
                 kWide,
                 L"Configurable",
                 nullptr,
                 kPut,
                 {Arg::kText},
                 DISP_E_TYPEMISMATCH},
        CallCase{"ObjectIntoANumber",
                 kWide,
                 L"Configurable",
                 nullptr,
                 kPut,
                 {Arg::kObject},
                 DISP_E_TYPEMISMATCH},
        CallCase{"ObjectIntoAVariant", kWide, L"ModuleKind", nullptr, kPut, {Arg::kObject}, S_OK},
        CallCase{"ObjectByReference", kWide, L"Tool", nullptr, kPutRef, {Arg::kObject}, S_OK},
        CallCase{"ObjectByValueWhereOnlyByReference",
                 kWide,
                 L"Tool",
                 nullptr,
                 kPut,
                 {Arg::kObject},
                 DISP_E_MEMBERNOTFOUND},
        CallCase{"TextIntoAnObject",
                 kWide,
                 L"Tool",
                 nullptr,
                 kPutRef,
                 {Arg::kText},
                 DISP_E_TYPEMISMATCH},
        CallCase{"PutWithoutAValue", kWide, L"Name", nullptr, kPut, {}, DISP_E_BADPARAMCOUNT},
        CallCase{"MethodWithItsOptionalLeftOut", kWide, L"Refresh", nullptr, kCall, {}, S_OK},
        CallCase{
            "PropertyCalledAsAMethod", kWide, L"Name", nullptr, kCall, {}, DISP_E_MEMBERNOTFOUND},
        CallCase{"AddWithTheItemOnly", kCollection, L"Add", nullptr, kCall, {Arg::kNumber}, S_OK},
        CallCase{"AddWithAllFour",
                 kCollection,
                 L"Add",
                 nullptr,
                 kCall,
                 {Arg::kNumber, Arg::kText, Arg::kLeftOut, Arg::kLeftOut},
                 S_OK},
        CallCase{"AddWithoutAnItem", kCollection, L"Add", nullptr, kCall, {}, DISP_E_BADPARAMCOUNT},
        CallCase{"AddWithTheItemLeftOut",
                 kCollection,
                 L"Add",
                 nullptr,
                 kCall,
                 {Arg::kLeftOut},
                 DISP_E_PARAMNOTOPTIONAL},
        CallCase{"AddWithFive",
                 kCollection,
                 L"Add",
                 nullptr,
                 kCall,
                 {Arg::kNumber, Arg::kLeftOut, Arg::kLeftOut, Arg::kLeftOut, Arg::kLeftOut},
                 DISP_E_BADPARAMCOUNT},
        CallCase{"IndexedReadWithoutItsIndex",
                 kCollection,
                 L"LeftOut",
                 nullptr,
                 kGet,
                 {},
                 DISP_E_BADPARAMCOUNT}),
    [](const ::testing::TestParamInfo<CallCase>& info) { return info.param.name; });

struct ResultCase {
  const char* name;
  const wchar_t* member;
  HRESULT expected;
};

TEST_F(VariantTypesTest, OnlyObjectsAndVariantsCanHoldAnObject) {
  const ResultCase cases[] = {
      {"Messages", L"Messages", S_OK},        {"Tool", L"Tool", S_OK},
      {"ModuleKind", L"ModuleKind", S_OK},  // a VARIANT
      {"Name", L"Name", DISP_E_TYPEMISMATCH}, {"Visible", L"Visible", DISP_E_TYPEMISMATCH},
  };
  ComPtr<ITypeInfo> declared = TypeInfo(IID_IWideModuleDescription);
  ASSERT_TRUE(declared);
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.name);
    DISPID id = 0;
    LPOLESTR name = const_cast<LPOLESTR>(c.member);
    ASSERT_EQ(S_OK, declared->GetIDsOfNames(&name, 1, &id));
    EXPECT_EQ(c.expected, com::CheckObjectResult(declared.get(), id, c.member, kGet));
  }
}

}  // namespace
}  // namespace tandrel::testing
