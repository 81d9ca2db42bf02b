// The module descriptions a plug-in must refuse to fill.
#include "tests/wine/plugin/variants/RefusedDescriptions.h"

#include <atomic>

#include "host/stub/SetOrder.h"
#include "win32/HResult.h"

namespace tandrel::variants {
namespace {

std::atomic<long> g_refusedCalls{0};

}  // namespace

long RefusedCallsMade() { return g_refusedCalls.load(); }
void NoteRefusedCall() { ++g_refusedCalls; }

HRESULT DescriptionTexts::Get(Field field, BSTR* value) const {
  return stub::CopyText(texts_[field], value);
}

HRESULT DescriptionTexts::Put(Field field, BSTR value) {
  return win32::Guard([&]() -> HRESULT {
    texts_[field].assign(value ? value : L"", value ? SysStringLen(value) : 0);
    return S_OK;
  });
}

STDMETHODIMP ShortDescription::get_PluginID(BSTR* value) {
  return texts_.Get(DescriptionTexts::kPluginId, value);
}
STDMETHODIMP ShortDescription::put_PluginID(BSTR value) {
  return texts_.Put(DescriptionTexts::kPluginId, value);
}
STDMETHODIMP ShortDescription::get_Name(BSTR* value) {
  return texts_.Get(DescriptionTexts::kName, value);
}
STDMETHODIMP ShortDescription::put_Name(BSTR value) {
  return texts_.Put(DescriptionTexts::kName, value);
}

STDMETHODIMP ReadOnlyAuthorDescription::get_PluginID(BSTR* value) {
  return texts_.Get(DescriptionTexts::kPluginId, value);
}
STDMETHODIMP ReadOnlyAuthorDescription::put_PluginID(BSTR value) {
  return texts_.Put(DescriptionTexts::kPluginId, value);
}
STDMETHODIMP ReadOnlyAuthorDescription::get_Name(BSTR* value) {
  return texts_.Get(DescriptionTexts::kName, value);
}
STDMETHODIMP ReadOnlyAuthorDescription::put_Name(BSTR value) {
  return texts_.Put(DescriptionTexts::kName, value);
}
STDMETHODIMP ReadOnlyAuthorDescription::get_FullName(BSTR* value) {
  return texts_.Get(DescriptionTexts::kFullName, value);
}
STDMETHODIMP ReadOnlyAuthorDescription::put_FullName(BSTR value) {
  return texts_.Put(DescriptionTexts::kFullName, value);
}
STDMETHODIMP ReadOnlyAuthorDescription::get_Author(BSTR* value) {
  return texts_.Get(DescriptionTexts::kAuthor, value);
}

STDMETHODIMP MistypedDescription::get_PluginID(BSTR* value) {
  return texts_.Get(DescriptionTexts::kPluginId, value);
}
STDMETHODIMP MistypedDescription::put_PluginID(BSTR value) {
  return texts_.Put(DescriptionTexts::kPluginId, value);
}
STDMETHODIMP MistypedDescription::get_Name(IDispatch** value) { return name_.CopyTo(value); }
STDMETHODIMP MistypedDescription::put_Name(IDispatch* value) {
  name_ = win32::ComPtr<IDispatch>(value);
  return S_OK;
}

}  // namespace tandrel::variants
