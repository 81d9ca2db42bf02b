// The Messages collection of a module description.
#include "host/stub/MessageCollection.h"

#include "win32/HResult.h"

namespace tandrel::stub {
namespace {

// Stores each added item and key as a VARIANT copy the collection owns, together with facts that
// copying would lose: the item's arriving type and whether the key was omitted. Add builds a
// complete record before appending it, both readers go through Find, and the destructor clears
// what Add copied.
bool IsMissing(const VARIANT& v) {
  return V_VT(&v) == VT_EMPTY || (V_VT(&v) == VT_ERROR && V_ERROR(&v) == DISP_E_PARAMNOTFOUND);
}

}  // namespace

MessageCollection::~MessageCollection() {
  for (Record& r : records_) {
    VariantClear(&r.item);
    VariantClear(&r.key);
  }
}

STDMETHODIMP MessageCollection::Add(VARIANT item, VARIANT key) {
  return win32::Guard([&]() -> HRESULT {
    Record record{};
    VariantInit(&record.item);
    VariantInit(&record.key);
    // Taken before VariantCopyInd dereferences the item, so VT_I4|VT_BYREF is still recorded as
    // such.
    record.itemType = V_VT(&item);
    record.keyMissing = IsMissing(key);
    HRESULT hr = VariantCopyInd(&record.item, &item);
    if (SUCCEEDED(hr)) hr = VariantCopyInd(&record.key, &key);
    if (FAILED(hr)) {
      VariantClear(&record.item);
      VariantClear(&record.key);
      return hr;
    }
    try {
      // The vector copies the VARIANTs bitwise, so ownership passes to the stored record and the
      // local one must not be cleared. Only if the append throws does the local record still own
      // them.
      records_.push_back(record);
    } catch (...) {
      VariantClear(&record.item);
      VariantClear(&record.key);
      throw;
    }
    return S_OK;
  });
}

STDMETHODIMP MessageCollection::get_Count(LONG* count) {
  TANDREL_RETURN_IF_NULL(count, E_POINTER);
  *count = static_cast<LONG>(records_.size());
  return S_OK;
}

STDMETHODIMP MessageCollection::get_Item(LONG index, VARIANT* item) {
  TANDREL_RETURN_IF_NULL(item, E_POINTER);
  // Leaves the caller a valid VT_EMPTY when the index is out of range.
  VariantInit(item);
  const Record* record = Find(index);
  TANDREL_RETURN_IF_NULL(record, DISP_E_BADINDEX);
  return VariantCopy(item, const_cast<VARIANT*>(&record->item));
}

STDMETHODIMP MessageCollection::GetRecord(LONG index, VARTYPE* itemType, BOOL* keyMissing,
                                          VARIANT* key) {
  if (key) VariantInit(key);
  const Record* record = Find(index);
  TANDREL_RETURN_IF_NULL(record, DISP_E_BADINDEX);
  if (itemType) *itemType = record->itemType;
  if (keyMissing) *keyMissing = record->keyMissing ? TRUE : FALSE;
  return key ? VariantCopy(key, const_cast<VARIANT*>(&record->key)) : S_OK;
}

const MessageCollection::Record* MessageCollection::Find(LONG index) const {
  // With three records, 1 to 3 map to elements 0 to 2; 0, negatives and 4 give null.
  if (index < 1 || static_cast<size_t>(index) > records_.size()) return nullptr;
  return &records_[static_cast<size_t>(index) - 1];
}

}  // namespace tandrel::stub
