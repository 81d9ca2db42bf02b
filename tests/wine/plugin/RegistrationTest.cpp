// Self-registration: DllUnregisterServer removes the class, the ProgID and
// the type library; DllRegisterServer records them again as the host expects.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "com/Variant.h"
#include "tandrel.h"
#include "win32/ComPtr.h"

namespace tandrel::testing {
namespace {

using Entry = HRESULT(STDAPICALLTYPE*)();

std::wstring RegistryText(const std::wstring& key, const wchar_t* value) {
  wchar_t buffer[MAX_PATH] = {};
  DWORD bytes = sizeof(buffer);
  if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), value, RRF_RT_REG_SZ, nullptr, buffer, &bytes) !=
      ERROR_SUCCESS) {
    return L"<missing>";
  }
  return buffer;
}

class Registration : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryW(TANDREL_DLL);
    ASSERT_NE(nullptr, module_);
    registerServer_ = reinterpret_cast<Entry>(
        reinterpret_cast<void*>(GetProcAddress(module_, "DllRegisterServer")));
    unregisterServer_ = reinterpret_cast<Entry>(
        reinterpret_cast<void*>(GetProcAddress(module_, "DllUnregisterServer")));
    ASSERT_NE(nullptr, registerServer_);
    ASSERT_NE(nullptr, unregisterServer_);
  }
  // Whatever happened, leave the DLL registered for the other tests.
  void TearDown() override {
    if (registerServer_) registerServer_();
  }

  HMODULE module_ = nullptr;
  Entry registerServer_ = nullptr;
  Entry unregisterServer_ = nullptr;
};

TEST_F(Registration, UnregisterRemovesAndRegisterRestoresEverything) {
  wchar_t clsidText[39];
  StringFromGUID2(CLSID_clsDMXCPlugIn, clsidText, 39);
  const std::wstring classKey = std::wstring(L"CLSID\\") + clsidText;

  ASSERT_EQ(S_OK, unregisterServer_());
  CLSID clsid;
  EXPECT_TRUE(FAILED(CLSIDFromProgID(L"tandrel.clsDMXCPlugIn", &clsid)));
  EXPECT_EQ(L"<missing>", RegistryText(classKey + L"\\InprocServer32", nullptr));
  win32::ComPtr<ITypeLib> library;
  EXPECT_TRUE(FAILED(LoadRegTypeLib(LIBID_tandrel, 1, 0, 0, library.put())));
  EXPECT_EQ(S_OK, unregisterServer_()) << "unregistering twice is no failure";

  ASSERT_EQ(S_OK, registerServer_());
  ASSERT_EQ(S_OK, CLSIDFromProgID(L"tandrel.clsDMXCPlugIn", &clsid));
  EXPECT_EQ(CLSID_clsDMXCPlugIn, clsid);
  EXPECT_EQ(0,
            _wcsicmp(TANDREL_DLL, RegistryText(classKey + L"\\InprocServer32", nullptr).c_str()));
  EXPECT_EQ(L"Apartment", RegistryText(classKey + L"\\InprocServer32", L"ThreadingModel"));
  EXPECT_EQ(L"tandrel.clsDMXCPlugIn", RegistryText(classKey + L"\\ProgID", nullptr));

  // The registered type library: name, version, help string, and the class
  // with its three interfaces, the first one the default.
  ASSERT_EQ(S_OK, LoadRegTypeLib(LIBID_tandrel, 1, 0, 0, library.put()));
  com::Bstr name, help;
  ASSERT_EQ(S_OK, library->GetDocumentation(-1, name.put(), help.put(), nullptr, nullptr));
  EXPECT_STREQ(L"tandrel", name.get());
  EXPECT_STREQ(L"tandreling DMX-Values", help.get());
  TLIBATTR* libraryAttributes = nullptr;
  ASSERT_EQ(S_OK, library->GetLibAttr(&libraryAttributes));
  EXPECT_EQ(1, libraryAttributes->wMajorVerNum);
  EXPECT_EQ(0, libraryAttributes->wMinorVerNum);
  library->ReleaseTLibAttr(libraryAttributes);

  win32::ComPtr<ITypeInfo> coclass;
  ASSERT_EQ(S_OK, library->GetTypeInfoOfGuid(CLSID_clsDMXCPlugIn, coclass.put()));
  TYPEATTR* attributes = nullptr;
  ASSERT_EQ(S_OK, coclass->GetTypeAttr(&attributes));
  EXPECT_EQ(TKIND_COCLASS, attributes->typekind);
  EXPECT_TRUE(attributes->wTypeFlags & TYPEFLAG_FCANCREATE);
  ASSERT_EQ(3, attributes->cImplTypes);
  coclass->ReleaseTypeAttr(attributes);
  const wchar_t* interfaces[] = {L"_clsDMXCPlugIn", L"IDMXCModule", L"IDMXCPlugin"};
  for (UINT i = 0; i < 3; ++i) {
    HREFTYPE ref = 0;
    ASSERT_EQ(S_OK, coclass->GetRefTypeOfImplType(i, &ref));
    win32::ComPtr<ITypeInfo> face;
    ASSERT_EQ(S_OK, coclass->GetRefTypeInfo(ref, face.put()));
    ASSERT_EQ(S_OK, face->GetDocumentation(MEMBERID_NIL, name.put(), nullptr, nullptr, nullptr));
    EXPECT_STREQ(interfaces[i], name.get());
    INT flags = 0;
    ASSERT_EQ(S_OK, coclass->GetImplTypeFlags(i, &flags));
    EXPECT_EQ(i == 0, (flags & IMPLTYPEFLAG_FDEFAULT) != 0);
  }

  win32::ComPtr<ITypeInfo> primary;
  ASSERT_EQ(S_OK, library->GetTypeInfoOfGuid(IID__clsDMXCPlugIn, primary.put()));
  ASSERT_EQ(S_OK, primary->GetTypeAttr(&attributes));
  EXPECT_TRUE(attributes->wTypeFlags & TYPEFLAG_FDUAL);
  EXPECT_TRUE(attributes->wTypeFlags & TYPEFLAG_FHIDDEN);
  EXPECT_TRUE(attributes->wTypeFlags & TYPEFLAG_FNONEXTENSIBLE);
  primary->ReleaseTypeAttr(attributes);
}

}  // namespace
}  // namespace tandrel::testing
