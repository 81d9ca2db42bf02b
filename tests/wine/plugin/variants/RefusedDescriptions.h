// Module descriptions a plug-in must refuse to fill: each lays out the first
// few properties and then differs where a plug-in goes on, so filling one
// fails at that property.
//   ShortDescription          PluginID, Name; no FullName.
//   ReadOnlyAuthorDescription PluginID, Name, FullName; Author can only be read.
//   MistypedDescription       PluginID; Name takes and gives an object.
// Each counts the calls that reach the member where it differs (and
// KeyedMessageCollection its Add): a plug-in that checks before it calls
// leaves the count at zero.
#pragma once

#include <string>

#include "StandInVariants.h"
#include "com/ComObject.h"
#include "com/DualDispatch.h"
#include "win32/ComPtr.h"

namespace tandrel::variants {

// Calls that reached a member where a refused description differs, in this
// process so far.
long RefusedCallsMade();
void NoteRefusedCall();

// DualDispatch<I> that notes every Invoke of member refused.
template <class I, DISPID refused>
class CountingDispatch : public com::DualDispatch<I> {
 public:
  STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                      VARIANT* result, EXCEPINFO* exception, UINT* badArgument) override {
    if (id == refused) NoteRefusedCall();
    return com::DualDispatch<I>::Invoke(id, riid, lcid, flags, params, result, exception,
                                        badArgument);
  }
};

// The texts the refused descriptions keep, read and written alike.
class DescriptionTexts {
 public:
  enum Field { kPluginId, kName, kFullName, kAuthor, kFieldCount };
  HRESULT Get(Field field, BSTR* value) const;
  HRESULT Put(Field field, BSTR value);

 private:
  std::wstring texts_[kFieldCount];
};

// The DISPIDs where they differ (StandInVariants.idl).
inline constexpr DISPID kReadOnlyAuthorId = 4;
inline constexpr DISPID kMistypedNameId = 2;

class ShortDescription final
    : public com::ComObject<ShortDescription, com::DualDispatch<IShortModuleDescription>> {
 public:
  STDMETHODIMP get_PluginID(BSTR* value) override;
  STDMETHODIMP put_PluginID(BSTR value) override;
  STDMETHODIMP get_Name(BSTR* value) override;
  STDMETHODIMP put_Name(BSTR value) override;

 private:
  DescriptionTexts texts_;
};

class ReadOnlyAuthorDescription final
    : public com::ComObject<ReadOnlyAuthorDescription,
                            CountingDispatch<IReadOnlyAuthorModuleDescription, kReadOnlyAuthorId>> {
 public:
  STDMETHODIMP get_PluginID(BSTR* value) override;
  STDMETHODIMP put_PluginID(BSTR value) override;
  STDMETHODIMP get_Name(BSTR* value) override;
  STDMETHODIMP put_Name(BSTR value) override;
  STDMETHODIMP get_FullName(BSTR* value) override;
  STDMETHODIMP put_FullName(BSTR value) override;
  STDMETHODIMP get_Author(BSTR* value) override;

 private:
  DescriptionTexts texts_;
};

class MistypedDescription final
    : public com::ComObject<MistypedDescription,
                            CountingDispatch<IMistypedModuleDescription, kMistypedNameId>> {
 public:
  STDMETHODIMP get_PluginID(BSTR* value) override;
  STDMETHODIMP put_PluginID(BSTR value) override;
  STDMETHODIMP get_Name(IDispatch** value) override;
  STDMETHODIMP put_Name(IDispatch* value) override;

 private:
  DescriptionTexts texts_;
  win32::ComPtr<IDispatch> name_;
};

}  // namespace tandrel::variants
