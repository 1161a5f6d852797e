/*
 * Tests PlatformServices against a LoopbackServer that runs on its own thread. The server accepts
 * one connection at a time, records each request head and replies as the test's handler says:
 * after an optional delay, then with drip-fed bytes or a silent open connection. The fetch tests
 * check the request sent, how bodies are read whatever the status, the redirect and size limits,
 * and time bounds on stalled or refused servers. Later tests check that background jobs are waited
 * for on destruction, that documents go as file URLs to a fake xdg-open placed first on PATH, and
 * that a confirmation dialog reports the chosen button.
 */
#include <gtest/gtest.h>

#include "controls/ControlTestHelpers.h"
#include "processor/PlatformServices.h"

#include <sys/socket.h>

#include <atomic>
#include <iostream>

namespace
{
/** A tiny HTTP server on 127.0.0.1 for one test: it serves one connection at a time with what
    the handler says, records each request head, and stops by itself after half a minute. */
class LoopbackServer : private juce::Thread
{
public:
    // A reply runs in order: the delay, then the immediate bytes, then the drip or hold loop until
    // the client closes or the server stops.
    struct Reply
    {
        int delayMs = 0;
        juce::MemoryBlock immediate; // sent after the delay
        juce::String dripUnit; // then sent again every dripIntervalMs until the client goes
        int dripIntervalMs = 100;
        bool holdOpen = false; // keeps the connection open, silent, until the client goes
    };

    using Handler = std::function<Reply (const juce::String& path)>;

    // Port 0 lets the system choose a free port. The thread starts only if the listener was
    // created, so isListening reports whether setup worked.
    explicit LoopbackServer (Handler handlerToUse)
        : juce::Thread ("Loopback HTTP server")
        , handler (std::move (handlerToUse))
    {
        if (listener.createListener (0, "127.0.0.1"))
            startThread();
    }

    // The run loop checks threadShouldExit at least every 50 ms, and serve's loops check it at
    // each step, so stopping normally takes far less than the 10 s allowed.
    ~LoopbackServer() override { stopThread (10000); }

    bool isListening() const { return isThreadRunning(); }

    juce::URL url (const juce::String& path) const
    {
        return juce::URL ("http://127.0.0.1:" + juce::String (listener.getBoundPort()) + path);
    }

    juce::StringArray getRequests() const
    {
        // The server thread adds requests while the test thread reads them, so both sides take the
        // lock.
        const juce::ScopedLock sl (lock);
        return requests;
    }

    // This builds a whole response: the status line, a Content-Length for the body, Connection:
    // close, the extra headers (each must end in \r\n), a blank line, then the body. For example,
    // answer ("200 OK", "1.0.4") yields "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection:
    // close\r\n\r\n1.0.4".
    static Reply answer (const juce::String& statusLine, const juce::String& headers, const juce::MemoryBlock& body)
    {
        Reply reply;
        {
            // The stream trims the block to what was written when it goes.
            juce::MemoryOutputStream out (reply.immediate, false);
            out << "HTTP/1.1 " << statusLine << "\r\nContent-Length: " << (int) body.getSize() << "\r\nConnection: close\r\n"
                << headers << "\r\n";
            out.write (body.getData(), body.getSize());
        }
        return reply;
    }

    static Reply answer (const juce::String& statusLine, const juce::String& body)
    {
        return answer (statusLine, {}, juce::MemoryBlock (body.toRawUTF8(), body.getNumBytesAsUTF8()));
    }

private:
    static constexpr juce::uint32 lifetimeMs = 30000;

    // Each connection is served to the end on this thread before the next one is accepted, so
    // requests are handled strictly one after another. The client socket closes when the
    // unique_ptr goes.
    void run() override
    {
        const auto stopAt = juce::Time::getMillisecondCounter() + lifetimeMs;

        while (! threadShouldExit() && juce::Time::getMillisecondCounter() < stopAt)
            if (listener.waitUntilReady (true, 50) == 1)
                if (std::unique_ptr<juce::StreamingSocket> client { listener.waitForNextConnection() })
                    serve (client->getRawSocketHandle(), stopAt);
    }

    bool shouldStop (juce::uint32 stopAt) const
    {
        return threadShouldExit() || juce::Time::getMillisecondCounter() >= stopAt;
    }

    // This reads without blocking until the blank line that ends the head, a peer close, 16384
    // bytes, or a stop. When nothing has arrived yet, it sleeps 5 ms. Any request body is not
    // read.
    void serve (int socket, juce::uint32 stopAt)
    {
        juce::MemoryBlock received;

        while (! shouldStop (stopAt) && received.toString().indexOf ("\r\n\r\n") < 0 && received.getSize() < 16384)
        {
            char buffer[1024];
            const auto bytes = ::recv (socket, buffer, sizeof (buffer), MSG_DONTWAIT);

            // If the peer closes before the head is complete, nothing is recorded or answered.
            if (bytes == 0)
                return;

            if (bytes > 0)
                received.append (buffer, (size_t) bytes);
            else
                juce::Thread::sleep (5);
        }

        const auto request = received.toString();
        {
            const juce::ScopedLock sl (lock);
            requests.add (request);
        }

        // The path is the second field of the request line: "GET /hop/3 HTTP/1.1" gives "/hop/3".
        const auto path = request.upToFirstOccurrenceOf ("\r\n", false, false).fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false);
        const auto reply = handler (path);

        // The delay runs in 10 ms steps, so a stop cuts it short.
        for (auto waited = 0; waited < reply.delayMs && ! shouldStop (stopAt); waited += 10)
            juce::Thread::sleep (10);

        if (! send (socket, reply.immediate.getData(), reply.immediate.getSize()))
            return;

        // On each interval, a recv that returns 0 means the client has closed; otherwise one more
        // drip unit is sent. A reply with neither holdOpen nor dripUnit ends here, and the
        // connection closes.
        while (! shouldStop (stopAt) && (reply.holdOpen || reply.dripUnit.isNotEmpty()))
        {
            juce::Thread::sleep (reply.dripIntervalMs);

            char buffer[256];

            if (::recv (socket, buffer, sizeof (buffer), MSG_DONTWAIT) == 0)
                return; // the client has gone

            if (reply.dripUnit.isNotEmpty() && ! send (socket, reply.dripUnit.toRawUTF8(), reply.dripUnit.getNumBytesAsUTF8()))
                return;
        }
    }

    // An empty send counts as success. A partial send counts as failure.
    static bool send (int socket, const void* data, size_t size)
    {
        // MSG_NOSIGNAL: a client that has gone must not raise SIGPIPE in the test process.
        return size == 0 || ::send (socket, data, size, MSG_NOSIGNAL) == (ssize_t) size;
    }

    Handler handler;
    juce::StreamingSocket listener;
    juce::CriticalSection lock;
    juce::StringArray requests;
};

struct TimedFetch
{
    juce::String text;
    double seconds;
};

// fetch times a single fetchTextOverHttp call with the high-resolution millisecond counter and
// returns the time in seconds.
TimedFetch fetch (const juce::URL& url)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    auto text = PlatformServices::fetchTextOverHttp (url);
    return { text, (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0 };
}

// The body "redirect" is 8 bytes. Its text must never show up in a followed result.
LoopbackServer::Reply redirectTo (const juce::String& location)
{
    return LoopbackServer::answer ("302 Found", "Location: " + location + "\r\n", juce::MemoryBlock ("redirect", 8));
}
} // namespace

TEST (Fetch, SendsAPlainGetAndReturnsTheBody)
{
    LoopbackServer server ([] (const juce::String&)
        { return LoopbackServer::answer ("200 OK", "1.0.4"); });
    ASSERT_TRUE (server.isListening());

    EXPECT_EQ (PlatformServices::fetchTextOverHttp (server.url ("/corvanta_free_version_check.php")), "1.0.4");

    const auto requests = server.getRequests();
    ASSERT_EQ (requests.size(), 1);

    // fromTokens splits at each \r and each \n, so empty tokens appear between them. lines[0] is
    // still the request line.
    auto lines = juce::StringArray::fromTokens (requests[0], "\r\n", {});
    EXPECT_EQ (lines[0], "GET /corvanta_free_version_check.php HTTP/1.1");
    EXPECT_TRUE (requests[0].endsWith ("\r\n\r\n")) << "nothing after the head";

    // Only what curl always sends: no body, and nothing that identifies the user or the program.
    lines.removeEmptyStrings();
    // The request line is dropped. The header names are lower-cased and sorted so that neither
    // their order nor their case matters.
    lines.remove (0);
    juce::StringArray names;

    for (const auto& line : lines)
        names.add (line.upToFirstOccurrenceOf (":", false, false).toLowerCase());

    names.sort (false);
    EXPECT_EQ (names.joinIntoString (","), "accept,host,user-agent");
}

TEST (Fetch, ReadsTheBodyWhateverTheStatus)
{
    struct Case
    {
        const char* status;
        juce::MemoryBlock body;
        juce::String expected;
    };

    const Case cases[] = {
        { "200 OK", juce::MemoryBlock ("1.0.4\n", 6), "1.0.4\n" },
        { "404 Not Found", juce::MemoryBlock ("1.0.9", 5), "1.0.9" },
        { "503 Service Unavailable", juce::MemoryBlock ("busy", 4), "busy" },
        { "204 No Content", {}, "" },
        { "200 OK", juce::MemoryBlock ("1.0.\xc3", 5), "" }, // not UTF-8
    };

    for (const auto& c : cases)
    {
        LoopbackServer server ([&c] (const juce::String&)
            { return LoopbackServer::answer (c.status, {}, c.body); });
        ASSERT_TRUE (server.isListening());

        EXPECT_EQ (PlatformServices::fetchTextOverHttp (server.url ("/v")), c.expected) << c.status;
    }
}

TEST (Fetch, FollowsFiveRedirectsButNotSix)
{
    for (const auto redirects : { 1, 5, 6 })
    {
        // The handler needs the server's own URL but runs only when a request arrives, and that
        // happens only after serverPointer is set.
        LoopbackServer* serverPointer = nullptr;
        LoopbackServer server ([&] (const juce::String& path)
            {
                // The hop number is taken from the last path segment: "/hop/0" gives 0. Every hop
                // below `redirects` points to the next one, so a chain of N redirects ends in a
                // 200 reply reading "hop N".
                const auto hop = path.fromLastOccurrenceOf ("/", false, false).getIntValue();

                if (hop < redirects)
                    return redirectTo (serverPointer->url ("/hop/" + juce::String (hop + 1)).toString (false));

                return LoopbackServer::answer ("200 OK", "hop " + juce::String (hop)); });
        serverPointer = &server;
        ASSERT_TRUE (server.isListening());

        const auto text = PlatformServices::fetchTextOverHttp (server.url ("/hop/0"));

        // Within the limit, there is one request per redirect plus the final one. Past it, the
        // fetch stops after maxRedirects + 1 requests and returns empty text.
        if (redirects <= PlatformServices::maxRedirects)
        {
            EXPECT_EQ (text, "hop " + juce::String (redirects)) << "the redirects' own bodies are not part of the reply";
            EXPECT_EQ (server.getRequests().size(), redirects + 1);
        }
        else
        {
            EXPECT_EQ (text, "") << redirects << " redirects";
            EXPECT_EQ (server.getRequests().size(), PlatformServices::maxRedirects + 1) << "the last redirect is not followed";
        }
    }
}

TEST (Fetch, ReadsAtMostTheReplyLimit)
{
    juce::MemoryBlock body (100 * 1024);
    body.fillWith ('7');

    LoopbackServer server ([&body] (const juce::String&)
        { return LoopbackServer::answer ("200 OK", {}, body); });
    ASSERT_TRUE (server.isListening());

    // The first bytes are returned; the caller validates them like any other reply.
    const auto text = PlatformServices::fetchTextOverHttp (server.url ("/big"));
    // The 102400-byte body is cut to exactly maxReplyBytes characters.
    EXPECT_EQ (text.length(), PlatformServices::maxReplyBytes);
    EXPECT_TRUE (text.containsOnly ("7"));
}

TEST (Fetch, StalledServersAreCutOffWithinTheTotalBound)
{
    // Body bytes at 200 per second stay above curl's own low-speed limit (100 per second), and so
    // does each hop of a slow redirect chain, so only the total bound stops those two servers: the
    // 4096 bytes would otherwise take 20 seconds, the chain 12.
    const auto slowOk = []
    {
        // This head has no Content-Length and says Connection: close, so the body ends only when
        // the server closes, and the drip keeps the connection open.
        LoopbackServer::Reply reply;
        reply.immediate = juce::MemoryBlock ("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", 38);
        return reply;
    };

    struct Case
    {
        const char* name;
        std::function<LoopbackServer::Reply (const juce::String& path)> behaviour;
    };

    const Case cases[] = {
        { "silent", [] (const juce::String&)
            {
                LoopbackServer::Reply reply;
                // Nothing is sent at all, and the connection stays open.
                reply.holdOpen = true;
                return reply;
            } },
        { "one byte every 100 ms", [&] (const juce::String&)
            {
                auto reply = slowOk();
                reply.dripUnit = "1";
                return reply;
            } },
        { "body at 200 bytes per second", [&] (const juce::String&)
            {
                auto reply = slowOk();
                // Twenty bytes every 100 ms makes 200 bytes per second.
                reply.dripUnit = juce::String::repeatedString ("1", 20);
                return reply;
            } },
        { "headers at 200 bytes per second", [] (const juce::String&)
            {
                LoopbackServer::Reply reply;
                reply.immediate = juce::MemoryBlock ("HTTP/1.1 200 OK\r\n", 17);
                // The blank line that ends the head never comes. Each 21-byte header line follows
                // every 100 ms, about 210 bytes per second.
                reply.dripUnit = "X-Slow: 12345678901\r\n";
                return reply;
            } },
        { "five redirects, each after 2 s", [] (const juce::String& path)
            {
                // "/hop/3" gives 3. Each reply waits 2 s, so a chain of maxRedirects redirects
                // plus the final reply would take 2 s times their count.
                const auto hop = path.getTrailingIntValue();
                auto reply = hop < PlatformServices::maxRedirects ? redirectTo ("/hop/" + juce::String (hop + 1))
                                                                  : LoopbackServer::answer ("200 OK", "1.0.4");
                reply.delayMs = 2000;
                return reply;
            } },
    };

    for (const auto& c : cases)
    {
        LoopbackServer server ([&c] (const juce::String& path)
            { return c.behaviour (path); });
        ASSERT_TRUE (server.isListening());

        const auto result = fetch (server.url ("/hop/0"));

        std::cout << c.name << ": " << result.seconds << " s" << std::endl;
        // The result must be empty in every case, even when some bytes did arrive.
        EXPECT_TRUE (result.text.isEmpty()) << c.name << ": " << result.text.length() << " characters";
        EXPECT_LT (result.seconds, 8.0) << c.name; // a correctness bound, far above the 5 s aimed at
    }
}

TEST (Fetch, RefusedConnectionFailsAtOnce)
{
    // The probe binds a free port and closes it at the end of the scope, so a connection to that
    // port is refused.
    int freePort = 0;
    {
        juce::StreamingSocket probe;
        ASSERT_TRUE (probe.createListener (0, "127.0.0.1"));
        freePort = probe.getBoundPort();
    }

    const auto result = fetch (juce::URL ("http://127.0.0.1:" + juce::String (freePort) + "/v"));

    EXPECT_EQ (result.text, "");
    EXPECT_LT (result.seconds, 3.0) << "no waiting for a connection that was refused";
}

TEST (Fetch, OnlyHttpAddresses)
{
    // Neither a file URL nor an ftp URL is fetched; both give empty text.
    const juce::TemporaryFile file;
    ASSERT_TRUE (file.getFile().replaceWithText ("1.0.4"));

    EXPECT_EQ (PlatformServices::fetchTextOverHttp (juce::URL (file.getFile())), "");
    EXPECT_EQ (PlatformServices::fetchTextOverHttp (juce::URL ("ftp://127.0.0.1:1/v")), "");
}

TEST (PlatformServices, DefaultFetcherFollowsTheBuildOption)
{
    LoopbackServer server ([] (const juce::String&)
        { return LoopbackServer::answer ("200 OK", "1.0.4"); });
    ASSERT_TRUE (server.isListening());

    const PlatformServices services;
    const auto text = services.fetchText (server.url ("/v"));

#if CORVANTA_VERSION_CHECK
    EXPECT_EQ (text, "1.0.4");
#else
    EXPECT_EQ (text, "");
    // The pause gives any request time to reach the server before the recorded requests are
    // checked.
    juce::Thread::sleep (100);
    EXPECT_TRUE (server.getRequests().isEmpty()) << "a build without the version check stays off the network";
#endif
}

TEST (PlatformServices, RunsJobsOffTheMessageThreadAndWaitsForThemOnDestruction)
{
    ASSERT_TRUE (juce::MessageManager::existsAndIsCurrentThread());

    // The flag starts true, so a job that never runs fails the check below.
    std::atomic<bool> ranOnMessageThread { true };
    std::atomic<bool> finished { false };
    juce::WaitableEvent started;

    {
        PlatformServices services;
        services.runInBackground ([&]
            {
                ranOnMessageThread = juce::MessageManager::existsAndIsCurrentThread();
                started.signal();
                // Longer than the thread pool would wait on its own before killing its thread.
                juce::Thread::sleep (5800);
                finished = true; });

        // The job must start before the scope ends. Since it sleeps 5.8 s, finished can be true
        // afterwards only if the destructor waited for it.
        ASSERT_TRUE (started.wait (5000));
    }

    EXPECT_TRUE (finished);
    EXPECT_FALSE (ranOnMessageThread);
}

namespace
{
/** Puts a fake xdg-open first on PATH, which writes its argument to a file. */
class FakeDesktopOpener
{
public:
    // The script appends its first argument, one per line, to the log. Putting its folder first on
    // PATH makes it the xdg-open that is found.
    FakeDesktopOpener()
    {
        bin.createDirectory();
        const auto script = bin.getChildFile ("xdg-open");
        script.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log.getFullPathName() + "'\n", false, false, "\n");
        script.setExecutePermission (true);

        oldPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
        // setenv changes the environment of the whole process; the destructor restores the old
        // PATH.
        setenv ("PATH", (bin.getFullPathName() + ":" + oldPath).toRawUTF8(), 1);
    }

    ~FakeDesktopOpener()
    {
        setenv ("PATH", oldPath.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    /** The arguments received so far, waiting up to five seconds for the expected number. */
    juce::StringArray waitForArguments (int expected) const
    {
        // This polls every 50 ms, up to 100 times, which is five seconds.
        for (int i = 0; i < 100 && readArguments().size() < expected; ++i)
            juce::Thread::sleep (50);

        return readArguments();
    }

    juce::File getFolder() const { return folder; }

private:
    juce::StringArray readArguments() const
    {
        juce::StringArray lines;
        lines.addLines (log.loadFileAsString());
        lines.removeEmptyStrings();
        return lines;
    }

    // The unique temporary name is used as a directory: bin and the log are created inside it.
    juce::File folder { juce::File::createTempFile ("corvanta-opener") };
    juce::File bin { folder.getChildFile ("bin") };
    juce::File log { folder.getChildFile ("arguments.txt") };
    juce::String oldPath;
};
} // namespace

TEST (PlatformServices, DocumentsOpenAsFileAddressesAndAreNeverRun)
{
    const FakeDesktopOpener opener;
    const auto documents = opener.getFolder().getChildFile ("docs");
    ASSERT_TRUE (documents.createDirectory());

    // An executable document would be run by JUCE's own opener.
    const auto marker = opener.getFolder().getChildFile ("was-run");
    const auto executable = documents.getChildFile ("manual.pdf");
    ASSERT_TRUE (executable.replaceWithText ("#!/bin/sh\ntouch '" + marker.getFullPathName() + "'\n", false, false, "\n"));
    ASSERT_TRUE (executable.setExecutePermission (true));

    // "$HOME" would be expanded by the shell if it reached it unescaped.
    const auto oddName = documents.getChildFile ("cost$HOME `x` \"q\".pdf");
    ASSERT_TRUE (oddName.replaceWithText ("text"));

    // Of the four calls, the missing file and the directory must open nothing. Only the two
    // existing files must reach the opener.
    PlatformServices::openDocumentAsFileUrl (documents.getChildFile ("missing.pdf"));
    PlatformServices::openDocumentAsFileUrl (documents);
    PlatformServices::openDocumentAsFileUrl (executable);
    PlatformServices::openDocumentAsFileUrl (oddName);

    // After two arguments arrive, a further 300 ms and a second read give a late third call the
    // chance to show up.
    auto arguments = opener.waitForArguments (2);
    juce::Thread::sleep (300);
    arguments = opener.waitForArguments (2);
    // Sorting puts the odd name's URL first, because "cost…" sorts before "manual.pdf" under the
    // same folder.
    arguments.sort (false);

    ASSERT_EQ (arguments.size(), 2) << arguments.joinIntoString (" | ") << ": only existing files are opened";

    for (const auto& argument : arguments)
        EXPECT_TRUE (argument.startsWith ("file:///")) << argument;

    // Unescaping returns the exact path, so $HOME, the backticks and the quotes all reached the
    // opener literally.
    EXPECT_EQ (juce::URL::removeEscapeChars (arguments[0].fromFirstOccurrenceOf ("file://", false, false)), oddName.getFullPathName());
    EXPECT_EQ (juce::URL::removeEscapeChars (arguments[1].fromFirstOccurrenceOf ("file://", false, false)), executable.getFullPathName());
    EXPECT_FALSE (marker.exists());
}

TEST (PlatformServices, AQuestionAnswersTrueOnlyForTheConfirmingButton)
{
    ControlTest::ignoreXErrors();
    ASSERT_NE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr) << "the question needs a display";
    PlatformServices services;

    // The exit code given to exitModalState stands for the button pressed: 1 must answer true and
    // 0 false.
    for (const auto& [button, expected] : { std::pair { 1, true }, std::pair { 0, false } })
    {
        int answers = 0;
        bool answer = ! expected;
        services.askToConfirm ("Replace preset", "Replace it?", "Replace", [&] (bool confirmed)
            {
                ++answers;
                answer = confirmed; });

        // The dialog opened by askToConfirm is the topmost modal component.
        auto* window = dynamic_cast<juce::AlertWindow*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
        ASSERT_NE (window, nullptr);
        juce::StringArray buttons;

        for (auto* child : window->getChildren())
            if (auto* b = dynamic_cast<juce::Button*> (child))
                buttons.add (b->getButtonText());

        EXPECT_EQ (buttons, juce::StringArray ("Replace", "Cancel"));
        // The callback has not run yet, so askToConfirm returned while the dialog was still open.
        EXPECT_EQ (answers, 0) << "the question does not wait";

        window->exitModalState (button);
        // The callback runs only once pending messages are dispatched, so the count is read after
        // pumping.
        ControlTest::pumpMessages();
        EXPECT_EQ (answers, 1);
        EXPECT_EQ (answer, expected);
    }
}
