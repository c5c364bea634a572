/*
 * Encrypts a password with AES-256-GCM from OpenSSL under a 32-byte key kept in a file, and
 * decrypts it again. ProtectPassword creates the key on first use through ObtainKey;
 * UnprotectPassword only reads it through ReadKey, so reading never creates a key. The stored text
 * is Base64 of a 12-byte nonce, the ciphertext and a 16-byte tag. Both sides bind the same purpose
 * text in as additional authenticated data.
 */
#include "UnitProtect.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <optional>

namespace cubrix {

namespace {
constexpr int KeySize = 32;
constexpr int NonceSize = 12;
constexpr int TagSize = 16;
// Authenticated but not encrypted: a value made under another purpose text fails the tag check.
const QByteArray Purpose = QByteArrayLiteral("Cubrix saved password v1");

using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<QByteArray> ReadKey(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray key = file.readAll();
    // A key file of any other length counts as no key.
    if (key.size() != KeySize) return std::nullopt;
    return key;
}

// The existing key, or a new one written with owner-only permissions.
std::optional<QByteArray> ObtainKey(const QString& path) {
    if (auto key = ReadKey(path)) return key;
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) return std::nullopt;
    // The folder is limited to its owner before the key is written into it.
    QFile::setPermissions(info.absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QByteArray key(KeySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), KeySize) != 1) return std::nullopt;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return std::nullopt;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(key) != KeySize || !file.commit()) return std::nullopt;
    // Set again on the final path after commit, as well as on the file before writing.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return key;
}

const unsigned char* Bytes(const QByteArray& a) {
    return reinterpret_cast<const unsigned char*>(a.constData());
}
} // namespace

QString ProtectionKeyPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Cubrix/password.key");
}

QString ProtectPassword(const QString& password, const QString& keyPath) {
    const auto key = ObtainKey(keyPath);
    if (!key) return {};
    const QByteArray plain = password.toUtf8();
    QByteArray nonce(NonceSize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), NonceSize) != 1) return {};
    TCipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // GCM output is as long as its input; the 16 spare bytes leave room for the final call.
    QByteArray cipher(plain.size() + 16, '\0');
    int len = 0, total = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, Bytes(*key), Bytes(nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, Bytes(Purpose), int(Purpose.size())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()), &len, Bytes(plain),
                          int(plain.size())) != 1)
        return {};
    total = len;
    // Final adds no bytes in GCM, but it must run before the tag can be read.
    if (EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()) + total, &len) != 1)
        return {};
    total += len;
    cipher.resize(total);
    QByteArray tag(TagSize, '\0');
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TagSize, tag.data()) != 1) return {};
    // An 8-byte password gives 12 + 8 + 16 = 36 bytes, or 48 Base64 characters; a fresh nonce
    // makes each call's text differ for the same password.
    return QString::fromLatin1((nonce + cipher + tag).toBase64());
}

QString UnprotectPassword(const QString& stored, const QString& keyPath) {
    // Any character outside Base64 makes decoding fail, so a password saved as plain text passes
    // straight through.
    const auto decoded =
        QByteArray::fromBase64Encoding(stored.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto key = ReadKey(keyPath);
    // A value shorter than nonce and tag together, 28 bytes, cannot be one of ours; an empty value
    // comes back empty.
    if (stored.isEmpty() || !key || !decoded || decoded.decoded.size() < NonceSize + TagSize) return stored;
    const QByteArray& data = decoded.decoded;
    const QByteArray nonce = data.left(NonceSize);
    const QByteArray tag = data.right(TagSize);
    const QByteArray cipher = data.mid(NonceSize, data.size() - NonceSize - TagSize);
    // The context is freed by the unique_ptr on every return below.
    TCipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray plain(cipher.size() + 16, '\0');
    int len = 0, total = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, Bytes(*key), Bytes(nonce)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, Bytes(Purpose), int(Purpose.size())) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, Bytes(cipher),
                          int(cipher.size())) != 1)
        return stored;
    total = len;
    // The tag call takes a writable pointer, so it gets a copy.
    QByteArray tagCopy = tag;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tagCopy.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + total, &len) != 1)
        return stored; // not ours, or changed: the text itself is the password
    total += len;
    plain.resize(total);
    return QString::fromUtf8(plain);
}

} // namespace cubrix
