/*
 * Serves one fixed page over TLS with a key and certificate made in memory for each instance. The
 * constructor returns once the server is running on its own thread, and the destructor stops and
 * joins it.
 */
#pragma once

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace testing_support {

// An HTTPS server on a free loopback port whose certificate no authority signed: a client
// that checks certificates must refuse it. One that does not reads "unverified".
class SelfSignedTlsServer {
public:
    SelfSignedTlsServer() {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* certificate = SelfSigned(key);
        if (key && certificate) server_ = std::make_unique<httplib::SSLServer>(certificate, key);
        // The TLS context holds its own references to both, so these calls drop only the local
        // ones; they also accept null.
        X509_free(certificate);
        EVP_PKEY_free(key);
        if (!server_ || !server_->is_valid())
            throw std::runtime_error("the test's TLS server could not start");
        server_->Get("/", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("unverified", "text/plain");
        });
        // Binding before the thread starts fixes the port that Url reports.
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SelfSignedTlsServer() {
        // Stopping comes first because the thread sits in listen_after_bind until then, and join
        // would wait forever.
        server_->stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    static X509* SelfSigned(EVP_PKEY* key) {
        X509* certificate = X509_new();
        // Without a key the blank certificate still goes back to the constructor, which frees it
        // and builds no server.
        if (!certificate || !key) return certificate;
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, and the certificate is signed with its own key.
        // Signing comes last because the signature covers the fields set above.
        X509_set_issuer_name(certificate, name);
        X509_sign(certificate, key, EVP_sha256());
        return certificate;
    }

    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace testing_support
