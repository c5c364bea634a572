// The saved password is kept in the settings file protected for the current user: AES-256-GCM under
// a random key that lives in the user's configuration folder, readable by the owner only.
#pragma once

#include <QString>

namespace cubrix {

// The key file: <config>/Cubrix/password.key, with <config> the user's configuration folder.
QString ProtectionKeyPath();
// Base64 of nonce, ciphertext and tag; empty when no key can be made or stored.
QString ProtectPassword(const QString& password, const QString& keyPath = ProtectionKeyPath());
// The password; a value that cannot be unprotected is taken as the password itself, so that files
// written without protection are still read.
QString UnprotectPassword(const QString& stored, const QString& keyPath = ProtectionKeyPath());

} // namespace cubrix
