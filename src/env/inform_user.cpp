/*
 * Shows an information box titled with the product name, task-modal when no owner is given.
 */
#include "env/inform_user.h"

#include "product.h"
#include "runtime/seams.h"

namespace orvelle::env {

void InformUser(HWND owner, const std::wstring& text) {
    UINT flags = MB_OK | MB_ICONINFORMATION;
    if (!owner) flags |= MB_TASKMODAL;
    runtime::CurrentSeams().ShowMessage(owner, text, product::kName, flags);
}

}  // namespace orvelle::env
