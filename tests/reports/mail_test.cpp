/*
 * Sends listings to an SMTP server that runs as a child process, and checks what arrived. The
 * server leaves its port, the envelope and the attachments as files in its folder, so the tests
 * read the outcome from disk. The envelope file is written when a message is received, and its
 * absence shows that none was. A MailServer is declared after its Books, whose work folder it
 * uses, so that it stops first.
 */
#include "reports/mail.h"

#include <fstream>
#include <thread>

#include "reports/books.h"

namespace vorta::reports {
namespace {

using testing::ElementsAre;

/// Leaves beside itself its port, and the envelope and the attachments of what it receives.
constexpr auto server_script = R"(
import asyncio, email, email.policy, pathlib, sys
from aiosmtpd.smtp import SMTP
class Handler:
    async def handle_RCPT(self, server, session, envelope, address, options):
        if address.startswith("nadie"): return "550 No such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"
    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        for part in message.iter_attachments(): (folder / part.get_filename()).write_bytes(part.get_content())
        (folder / "sobre").write_text(" ".join([envelope.mail_from, *envelope.rcpt_tos, message["Subject"]]))
        return "250 OK"
async def serve():
    loop = asyncio.get_running_loop()
    server = await loop.create_server(lambda: SMTP(Handler(), hostname="localhost"), "127.0.0.1", 0)
    (folder / "puerto.tmp").write_text(str(server.sockets[0].getsockname()[1]))
    (folder / "puerto.tmp").rename(folder / "puerto")
    await loop.run_in_executor(None, sys.stdin.read)
folder = pathlib.Path(sys.argv[0]).parent
asyncio.run(serve())
)";

/// A real SMTP server, which lives until its input is closed.
struct MailServer {
    // The script's stream is a temporary, closed before popen starts Python on the file. The port
    // file gets its final name by a rename once it is complete, so it can be read as soon as it
    // exists. The wait gives up after about 30 seconds, 3000 tries of 10 ms.
    explicit MailServer(const std::filesystem::path& work) : folder{work / "recibido"} {
        std::filesystem::create_directory(folder);
        std::ofstream{folder / "server.py"} << server_script;
        process.reset(popen(concat("/usr/bin/python3 '", folder.string(), "/server.py'").c_str(), "w"));
        for (int tries = 0; tries < 3000 && !exists(folder / "puerto"); ++tries) std::this_thread::sleep_for(10ms);
        address = "127.0.0.1:" + read_file(folder / "puerto");
    }

    std::filesystem::path folder;
    // pclose closes the server's input, which ends the read that keeps it alive, and then waits
    // for the process to exit.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> process{nullptr, pclose};
    std::string address;
};

// Writes the file anew, so that keys of an earlier call are gone, and loads it after the stream
// has closed.
void configure(Books& books, const std::string& server, const std::string& more) {
    const auto ini = books.ctx.pathwork / "VORTA.INI";
    std::ofstream{ini} << "[Correo]\nServidor=" << server << "\nRemitente=nomina@example.com\n" << more << '\n';
    books.ctx.settings = lombo::Settings{ini};
    books.screen.destino = "email";
}

TEST(Mail, ThePagesAndTheirIndexArrive) {
    Books books;
    const MailServer server{books.ctx.pathwork};
    configure(books, server.address, "Destinatario=a@example.com, b@example.com");

    books.list(rptecs());

    EXPECT_EQ(read_file(server.folder / "sobre"),
              "nomina@example.com a@example.com b@example.com Informe pelk:RptECS 01");
    for (const char* file : {"pelk_RptECSana001.wmf", "pelk_RptECSana.wsy"}) {
        // Without this, two empty files would pass as equal.
        EXPECT_NE(read_file(server.folder / file), "");
        EXPECT_EQ(read_file(server.folder / file), read_file(books.ctx.pathwork / file));
    }

    // The pages to attach are found through the index, so a page that is gone stops the sending
    // and is named in the error.
    std::filesystem::remove(books.ctx.pathwork / "pelk_RptECSana001.wmf");
    EXPECT_THAT([&] { o_enviarmail(books.ctx, books.ctx.pathwork / "pelk_RptECSana.wsy", "x"); },
                testing::ThrowsMessage<FileError>(HasSubstr("pelk_RptECSana001.wmf")));
}

TEST(Mail, OnlyTheEmailDestinationReachesTheMailer) {
    Books books;
    const MailServer server{books.ctx.pathwork};
    configure(books, server.address, "Destinatario=a@example.com");
    // Near misses such as "Emails" and " Email" are among these: they run without a message and
    // send nothing.
    for (const char* destino : {"Impresora", "Archivo", "Disco", "MetaFile", "DISCO", "disco", "metafile", "ARCHIVO ",
                                "E-mail", "Correo", "Mail", "Emails", " Email", ""}) {
        books.screen.destino = destino;
        books.screen.messages.clear();
        EXPECT_TRUE(run(books.ctx, rptecs())) << destino;
        EXPECT_THAT(books.screen.messages, testing::IsEmpty()) << destino;
        EXPECT_FALSE(exists(server.folder / "sobre")) << destino;
    }
    // The same server now receives a message, so the absences above did not come from a server out
    // of reach.
    books.screen.destino = "Email";
    EXPECT_TRUE(run(books.ctx, rptecs()));
    EXPECT_EQ(read_file(server.folder / "sobre"), "nomina@example.com a@example.com Informe pelk:RptECS 01");
}

TEST(Mail, WhatIsNotSentIsReportedAndStillPreviewed) {
    Books books;
    const MailServer server{books.ctx.pathwork};
    // One good address does not save the message when the other is refused with 550: neither gets
    // it. A Usuario calls for STARTTLS, which this server is not set up to offer.
    const struct {
        std::string server, settings, told;
    } cases[] = {
        {server.address, "Destinatario=a@example.com,nadie@example.com", "550"},
        {server.address, "Destinatario=a@example.com\nUsuario=nomina", "STARTTLS"},
        {server.address, "", "Destinatario"},
        {"127.0.0.1:1", "Destinatario=a@example.com", "127.0.0.1"},
    };
    for (const auto& c : cases) {
        configure(books, c.server, c.settings);
        books.screen.messages.clear();
        EXPECT_FALSE(run(books.ctx, rptecs()));
        EXPECT_THAT(books.screen.messages, ElementsAre(HasSubstr(c.told)));
    }
    // Each failed sending has still added its preview.
    EXPECT_EQ(books.screen.reports.size(), std::size(cases));
    EXPECT_FALSE(exists(server.folder / "sobre"));
}

}  // namespace
}  // namespace vorta::reports
