// The message collections of the wide module description.
#include "tests/wine/plugin/variants/WideMessages.h"

#include "win32/HResult.h"

namespace tandrel::variants {
namespace {

bool IsLeftOut(const VARIANT* v) {
  return !v || V_VT(v) == VT_EMPTY || (V_VT(v) == VT_ERROR && V_ERROR(v) == DISP_E_PARAMNOTFOUND);
}

}  // namespace

WideMessageCollection::~WideMessageCollection() {
  for (Record& r : records_) VariantClear(&r.item);
}

long WideMessageCollection::Position(VARIANT* index) const {
  if (!index) return -1;
  VARIANT number;
  VariantInit(&number);
  if (FAILED(VariantChangeType(&number, index, 0, VT_I4))) return -1;
  const LONG i = V_I4(&number);
  if (i < 1 || static_cast<size_t>(i) > records_.size()) return -1;
  return i - 1;
}

STDMETHODIMP WideMessageCollection::get_Item(VARIANT* index, VARIANT* item) {
  TANDREL_RETURN_IF_NULL(item, E_POINTER);
  VariantInit(item);
  const long at = Position(index);
  if (at < 0) return DISP_E_BADINDEX;
  return VariantCopy(item, &records_[static_cast<size_t>(at)].item);
}

STDMETHODIMP WideMessageCollection::Remove(VARIANT* index) {
  const long at = Position(index);
  if (at < 0) return DISP_E_BADINDEX;
  VariantClear(&records_[static_cast<size_t>(at)].item);
  records_.erase(records_.begin() + at);
  return S_OK;
}

STDMETHODIMP WideMessageCollection::get_Count(LONG* count) {
  TANDREL_RETURN_IF_NULL(count, E_POINTER);
  *count = static_cast<LONG>(records_.size());
  return S_OK;
}

STDMETHODIMP WideMessageCollection::Add(VARIANT* item, VARIANT* key, VARIANT* before,
                                        VARIANT* after) {
  TANDREL_RETURN_IF_NULL(item, E_POINTER);
  return win32::Guard([&]() -> HRESULT {
    Record record{};
    VariantInit(&record.item);
    TANDREL_RETURN_IF_FAILED(VariantCopyInd(&record.item, item));
    record.leftOut = IsLeftOut(key) + IsLeftOut(before) + IsLeftOut(after);
    try {
      records_.push_back(record);
    } catch (...) {
      VariantClear(&record.item);
      throw;
    }
    return S_OK;
  });
}

STDMETHODIMP WideMessageCollection::get_LeftOut(LONG index, LONG* count) {
  TANDREL_RETURN_IF_NULL(count, E_POINTER);
  VARIANT position;
  V_VT(&position) = VT_I4;
  V_I4(&position) = index;
  const long at = Position(&position);
  if (at < 0) return DISP_E_BADINDEX;
  *count = records_[static_cast<size_t>(at)].leftOut;
  return S_OK;
}

STDMETHODIMP KeyedMessageCollection::Add(VARIANT, BSTR) {
  ++count_;
  return S_OK;
}

STDMETHODIMP KeyedMessageCollection::get_Count(LONG* count) {
  TANDREL_RETURN_IF_NULL(count, E_POINTER);
  *count = count_;
  return S_OK;
}

}  // namespace tandrel::variants
