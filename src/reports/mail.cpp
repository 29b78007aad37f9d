/*
 * Mails a metafile index and its pages over SMTP with libcurl. Settings and attachments are
 * checked before libcurl starts, so a missing setting or page fails without a connection. The
 * request is then built on one handle and performed by `send`, which also feeds the progress
 * window and turns libcurl's result into `Cancelled` or `Failure`. The recipients, headers and
 * message must outlive that transfer, because the handle merely points at them.
 */
#include "reports/mail.h"

#include <curl/curl.h>
#include <fmt/chrono.h>

#include <cstdlib>
#include <fstream>

namespace vorta::reports {
namespace {

// Declared `long` because `curl_easy_setopt` is variadic and reads its numeric options as `long`;
// an `int` would not be converted.
constexpr long seconds_to_connect = 15, seconds_of_silence = 60;

template <class Handle>
using Owned = std::unique_ptr<Handle, void (*)(Handle*)>;

struct MailSettings {
    explicit MailSettings(const lombo::Settings& ini)
        : servidor{required(ini, "Servidor")},
          remitente{required(ini, "Remitente")},
          usuario{ini.get("Correo", "Usuario")},
          certificado{ini.get("Correo", "Certificado")} {
        if (servidor.find("://") == servidor.npos) servidor.insert(0, "smtp://");
        for (const std::string& address : split(required(ini, "Destinatario"), ','))
            if (!trim(address).empty()) destinatarios.emplace_back(trim(address));
    }

    // The printable test matters as much as the blank one: sender and recipients go into header
    // lines unencoded, where a line break would begin another header.
    static std::string required(const lombo::Settings& ini, std::string_view key) {
        std::string value = ini.get("Correo", key);
        if (value.empty() || !is_printable(value))
            throw Refused{concat("No se envio el correo: indique ", key, " en la seccion [Correo] de VORTA.INI")};
        return value;
    }

    std::string servidor, remitente;
    std::vector<std::string> destinatarios;
    std::string usuario;      ///< Blank for a server that asks for no password.
    std::string certificado;  ///< The authority to trust, when the system's do not sign the server.
};

/// The index and its pages.
std::vector<std::string> attachments_of(const std::filesystem::path& index) {
    std::vector<std::string> files{index};
    std::ifstream lines{index};
    std::string line;
    std::getline(lines, line);  // The geometry.
    while (std::getline(lines, line)) files.push_back(line.substr(0, line.find('\r')));
    // A missing file and an empty one both give EOF at the first `peek`, so either stops the mail
    // here. The names are opened as the index spells them, less a trailing carriage return.
    for (const std::string& file : files)
        if (std::ifstream{file}.peek() == EOF) throw FileError{"No se envio el correo: no se pudo adjuntar " + file};
    return files;
}

/// A header's text in a form that can hold any character and cannot start another header.
std::string encoded_word(std::string_view text) {
    // Works byte by byte, so `Año 1` becomes `=?UTF-8?Q?A=C3=B1o=201?=`. The bytes are taken as
    // unsigned because `isalnum` is undefined for negative values.
    std::string word = "=?UTF-8?Q?";
    for (const unsigned char c : text)
        word += c < 0x80 && std::isalnum(c) ? std::string(1, static_cast<char>(c)) : fmt::format("={:02X}", c);
    return word + "?=";
}

Owned<curl_slist> list_of(const std::vector<std::string>& items) {
    curl_slist* list = nullptr;
    // libcurl copies each string, so the items may be temporaries. No items leave a null list,
    // which the owner does not try to free.
    for (const std::string& item : items) list = curl_slist_append(list, item.c_str());
    return {list, curl_slist_free_all};
}

Owned<curl_mime> message_of(CURL* curl, const std::string& body, const std::vector<std::string>& files) {
    Owned<curl_mime> message{curl_mime_init(curl), curl_mime_free};
    curl_mimepart* part = curl_mime_addpart(message.get());
    curl_mime_data(part, body.data(), body.size());
    curl_mime_type(part, "text/plain; charset=UTF-8");
    curl_mime_encoder(part, "quoted-printable");
    for (const std::string& file : files) {
        part = curl_mime_addpart(message.get());
        // This records the name, and libcurl reads the contents during the transfer, so the files
        // must stay in place until `send` returns.
        if (curl_mime_filedata(part, file.c_str()) != CURLE_OK)
            throw FileError{"No se envio el correo: no se pudo adjuntar " + file};
        curl_mime_type(part, file.ends_with(".wmf") ? "image/wmf" : "application/octet-stream");
        curl_mime_encoder(part, "base64");
    }
    return message;
}

void set_server(CURL* curl, const MailSettings& settings) {
    curl_easy_setopt(curl, CURLOPT_URL, settings.servidor.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, seconds_to_connect);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds_of_silence);
    // Together with the response timeout this limits silence, not the total time: a large mail may
    // take long, but under 1 byte per second for 60 seconds ends it.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, seconds_of_silence);
    if (!settings.certificado.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, settings.certificado.c_str());
    // A password never travels in the clear.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long{settings.usuario.empty() ? CURLUSESSL_TRY : CURLUSESSL_ALL});
    // With a user, encryption is compulsory and the password comes from the environment, not the
    // settings file. Without one, encryption is tried but not demanded, and no credentials are
    // set.
    if (settings.usuario.empty()) return;
    curl_easy_setopt(curl, CURLOPT_USERNAME, settings.usuario.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, std::getenv("VORTA_CLAVE_CORREO"));
}

/// Keeps the windows painting, and lets the user give up on a slow server.
int on_progress(void* screen, curl_off_t, curl_off_t, curl_off_t total, curl_off_t sent) {
    // The total is 0 until libcurl knows the size, hence the guard on the division. A nonzero
    // return makes libcurl abort, which `send` reports as `Cancelled`; without a screen the
    // transfer cannot be cancelled.
    const auto percent = static_cast<int>(total > 0 ? sent * 100 / total : 0);
    return screen && !static_cast<Screen*>(screen)->progress("Enviando correo...", "", percent);
}

void send(CURL* curl, Screen* screen) {
    on_progress(screen, 0, 0, 0, 0);  // Opening the progress window may throw, which it must not do inside libcurl.
    char reason[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, reason);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, screen);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode result = curl_easy_perform(curl);
    // The handle outlives this function, and its cleanup can still use the callback and the error
    // buffer. Both are detached before the window closes and `reason` goes out of scope.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    if (screen) screen->end_progress();

    // Tested first, because an abort is also a result other than `CURLE_OK` and would otherwise be
    // shown as a failure.
    if (result == CURLE_ABORTED_BY_CALLBACK) throw Cancelled{};
    if (result != CURLE_OK)
        throw Failure{concat("No se envio el correo: ", *reason ? reason : curl_easy_strerror(result))};
}

}  // namespace

void o_enviarmail(Context& ctx, const std::filesystem::path& index, std::string_view proceso) {
    const MailSettings settings{ctx.settings};
    const std::vector<std::string> files = attachments_of(index);
    const Owned<CURL> curl{curl_easy_init(), curl_easy_cleanup};
    if (!curl) throw Failure{"No se envio el correo: no se pudo iniciar libcurl"};

    // Declared after `curl`, so these are destroyed before the handle but after `send` has
    // finished with them.
    const auto recipients = list_of(settings.destinatarios);
    const auto headers = list_of({fmt::format("Date: {:%a, %d %b %Y %T} +0000", fmt::gmtime(std::time(nullptr))),
                                  "From: " + settings.remitente, "To: " + join(settings.destinatarios, ", "),
                                  concat("Subject: Informe ", proceso, " ", encoded_word(ctx.cia.compania))});
    const auto message = message_of(
        curl.get(), concat(ctx.cia.nombre, "\r\nSe adjuntan las páginas del informe ", proceso, ".\r\n"), files);
    set_server(curl.get(), settings);
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, settings.remitente.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl.get(), CURLOPT_MIMEPOST, message.get());
    send(curl.get(), ctx.screen);
}

}  // namespace vorta::reports
