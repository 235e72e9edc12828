// The XML-RPC calls that drive the digital engine: the request bytes, the replies as the engine
// writes them (and as a broken or vanishing server leaves them), over a local fake server.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "FakeXmlRpcServer.h"
#include "radio/XmlRpc.h"
#include "radio/XmlRpcClient.h"

namespace orvane {
namespace {

// Strings escape <, & and >, Int is written as i4, true as 1, and Bytes as base64 ("CQ\r\n"
// becomes "Q1ENCg=="). A default value becomes <nil/>.
TEST(XmlRpc, RequestIsWrittenByteForByte) {
    const std::string body = XmlRpcCallBody(
        "modem.set_by_name", {XmlRpcValue::String("RTTY <&> 45"), XmlRpcValue::Int(-1500), XmlRpcValue::Bool(true),
                              XmlRpcValue::Bytes("CQ\r\n"), XmlRpcValue::Double(0.5), XmlRpcValue{}});
    EXPECT_EQ(body,
              "<?xml version=\"1.0\"?>\n<methodCall><methodName>modem.set_by_name</methodName><params>"
              "<param><value><string>RTTY &lt;&amp;&gt; 45</string></value></param>"
              "<param><value><i4>-1500</i4></value></param>"
              "<param><value><boolean>1</boolean></value></param>"
              "<param><value><base64>Q1ENCg==</base64></value></param>"
              "<param><value><double>0.5</double></value></param>"
              "<param><value><nil/></value></param>"
              "</params></methodCall>\n");
    // Content-Length counts the body bytes, 4 for "<x/>", and the Host header carries the port.
    EXPECT_EQ(XmlRpcHttpRequest("127.0.0.1", 7362, "<x/>"),
              "POST /RPC2 HTTP/1.1\r\nHost: 127.0.0.1:7362\r\nUser-Agent: Orvane\r\nContent-Type: text/xml\r\n"
              "Content-Length: 4\r\nConnection: close\r\n\r\n<x/>");
    // A line end survives the reader's newline rule, a Windows-1252 byte becomes its character.
    EXPECT_EQ(XmlRpcCallBody("text.add_tx", {XmlRpcValue::String("73\r\n\xc4")}),
              "<?xml version=\"1.0\"?>\n<methodCall><methodName>text.add_tx</methodName><params>"
              "<param><value><string>73&#13;\n&#196;</string></value></param></params></methodCall>\n");
    // A call with no arguments still writes an empty <params></params>.
    EXPECT_EQ(XmlRpcCallBody("main.rx", {}),
              "<?xml version=\"1.0\"?>\n<methodCall><methodName>main.rx</methodName><params></params></methodCall>\n");
}

// Lengths 0 to 4 cover every kind of padding, and 256 covers every byte value.
TEST(XmlRpc, Base64RoundTripsEveryByteAndRejectsJunk) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    for (std::size_t n : {0u, 1u, 2u, 3u, 4u, 256u}) {
        std::string back;
        ASSERT_TRUE(Base64Decode(Base64Encode(all.substr(0, n)), back)) << n;
        EXPECT_EQ(back, all.substr(0, n));
    }
    std::string out;
    EXPECT_TRUE(Base64Decode("Q1E\r\nNCg==", out));  // line breaks as servers write them
    EXPECT_EQ(out, "CQ\r\n");
    // Rejected: 3 characters with no padding, '=' in the middle, a character outside the alphabet,
    // and three padding characters.
    for (const char* bad : {"Q1E", "Q1=E", "Q1*E", "Q==="}) EXPECT_FALSE(Base64Decode(bad, out)) << bad;
}

TEST(XmlRpc, RepliesOfEveryKindAreRead) {
    struct Case {
        const char* xml;
        XmlRpcValue value;
    };
    // Covers both i4 and int, a comment before the root element, blanks around a number, <value/>
    // as an empty string, and nil with or without the ex: prefix.
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<methodResponse>\r\n<params>\r\n<param><value><i4>1500</i4></value>"
         "</param>\r\n</params>\r\n</methodResponse>\r\n",
         XmlRpcValue::Int(1500)},
        {"<methodResponse><params><param><value><int>-3</int></value></param></params></methodResponse>", XmlRpcValue::Int(-3)},
        {"<methodResponse><params><param><value><boolean>0</boolean></value></param></params></methodResponse>",
         XmlRpcValue::Bool(false)},
        {"<methodResponse><params><param><value><string>RX</string></value></param></params></methodResponse>",
         XmlRpcValue::String("RX")},
        // A value without a type is a string, escapes and character references taken back.
        {"<methodResponse><params><param><value>a &lt;b&gt; &amp;&#65;&#xe4;</value></param></params></methodResponse>",
         XmlRpcValue::String("a <b> &A\xe4")},
        {"<methodResponse><params><param><value/></param></params></methodResponse>", XmlRpcValue::String("")},
        {"<methodResponse><params><param><value><base64>REUgREwxQUJD\r\n</base64></value></param></params></methodResponse>",
         XmlRpcValue::Bytes("DE DL1ABC")},
        {"<methodResponse><params><param><value><base64/></value></param></params></methodResponse>", XmlRpcValue::Bytes("")},
        {"<methodResponse><params><param><value><nil/></value></param></params></methodResponse>", XmlRpcValue{}},
        {"<methodResponse><params><param><value><ex:nil/></value></param></params></methodResponse>", XmlRpcValue{}},
        {"<methodResponse><params><param><value><double>45.45</double></value></param></params></methodResponse>",
         XmlRpcValue::Double(45.45)},
        {"<!-- engine --><methodResponse>\n <params>\n  <param>\n   <value>\n    <i4> 7 </i4>\n   </value>\n  </param>\n </params>\n"
         "</methodResponse>\n",
         XmlRpcValue::Int(7)},
    };
    for (const Case& c : cases) {
        const XmlRpcReply r = ParseXmlRpcResponse(c.xml);
        // faultText is shown so a failure explains why the parse went wrong.
        EXPECT_EQ(r.kind, XmlRpcReply::Kind::Value) << c.xml << ": " << r.faultText;
        EXPECT_EQ(r.value, c.value) << c.xml;
    }
}

TEST(XmlRpc, FaultGivesCodeAndText) {
    const std::string http = FakeXmlRpcServer::FaultReply(-501, "Unknown modem &quot;XYZ&quot;");
    // Only the XML from "<?xml" onwards is parsed; the &quot; references come back as quote marks
    // in the text.
    const XmlRpcReply r = ParseXmlRpcResponse(http.substr(http.find("<?xml")));
    ASSERT_EQ(r.kind, XmlRpcReply::Kind::Fault) << r.faultText;
    EXPECT_EQ(r.faultCode, -501);
    EXPECT_EQ(r.faultText, "Unknown modem \"XYZ\"");
}

TEST(XmlRpc, BrokenRepliesAreMalformedNeverGuessed) {
    // Every case must be Malformed and give a reason. &#256; fails while &#xe4; is accepted, so
    // only references up to 255 are taken; a fault without faultCode also counts as broken.
    const char* cases[] = {
        "",
        "<html>404</html>",
        "<methodResponse><params><param><value><i4>12x</i4></value></param></params></methodResponse>",
        "<methodResponse><params><param><value><i4>99999999999999999999</i4></value></param></params></methodResponse>",
        "<methodResponse><params><param><value><boolean>2</boolean></value></param></params></methodResponse>",
        "<methodResponse><params><param><value><double>nan</double></value></param></params></methodResponse>",
        "<methodResponse><params><param><value><base64>@@@@</base64></value></param></params></methodResponse>",
        "<methodResponse><params><param><value>&bogus;</value></param></params></methodResponse>",
        "<methodResponse><params><param><value>&#256;</value></param></params></methodResponse>",
        "<methodResponse><params><param><value><array><data/></array></value></param></params></methodResponse>",
        "<methodResponse><params><param><value><struct></struct></value></param></params></methodResponse>",
        "<methodResponse><params><param><value><i4>1</i4></value></param></params>",  // cut off
        "<methodResponse><params><param><value><i4>1</i4></value></param></params></methodResponse><x/>",
        "<methodResponse><fault><value><struct><member><name>faultString</name><value>x</value></member></struct></value>"
        "</fault></methodResponse>",
        "<methodResponse><params><param><value><string>unterminated",
        "<!-- unterminated",
    };
    for (const char* xml : cases) {
        const XmlRpcReply r = ParseXmlRpcResponse(xml);
        EXPECT_EQ(r.kind, XmlRpcReply::Kind::Malformed) << xml;
        EXPECT_FALSE(r.faultText.empty()) << xml;
    }
}

TEST(XmlRpc, HttpReplyIsTakenWhenWhole) {
    const std::string whole = FakeXmlRpcServer::Reply("<i4>1</i4>");
    // Every cut of the reply before its last byte waits for more; the whole is complete.
    for (std::size_t n = 0; n < whole.size(); ++n)
        ASSERT_EQ(TakeHttpReply(std::string_view(whole).substr(0, n), false).state, HttpReply::State::Incomplete) << n;
    // Bytes past Content-Length are ignored, and the body starts after the first blank line.
    HttpReply r = TakeHttpReply(whole + "extra", false);
    ASSERT_EQ(r.state, HttpReply::State::Complete);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, whole.substr(whole.find("\r\n\r\n") + 4));

    // If the server closes before the length is reached the reply is Bad, and a close with no
    // bytes at all gives "no reply".
    EXPECT_EQ(TakeHttpReply(whole.substr(0, whole.size() - 1), true).state, HttpReply::State::Bad);
    EXPECT_EQ(TakeHttpReply("", true).error, "no reply");
    EXPECT_EQ(TakeHttpReply("SSH-2.0-OpenSSH\r\n\r\n", false).state, HttpReply::State::Bad);
    EXPECT_EQ(TakeHttpReply("HTTP/1.1 200 OK\r\ncontent-length: x1\r\n\r\n", false).state, HttpReply::State::Bad);
    EXPECT_EQ(TakeHttpReply("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n", false).state, HttpReply::State::Bad);
    // Without a length the body ends where the server closes.
    EXPECT_EQ(TakeHttpReply("HTTP/1.0 200 OK\r\n\r\n<a/>", false).state, HttpReply::State::Incomplete);
    // With no Content-Length, the body is whatever arrived before the close.
    r = TakeHttpReply("HTTP/1.0 200 OK\r\n\r\n<a/>", true);
    EXPECT_EQ(r.state, HttpReply::State::Complete);
    EXPECT_EQ(r.body, "<a/>");
}

TEST(XmlRpcClient, CallsGoOutWholeAndRepliesComeBack) {
    // The fake server answers by method name, and any unknown method gets fault -506.
    FakeXmlRpcServer server([](const std::string& method, const std::string&) {
        if (method == "modem.get_carrier") return FakeXmlRpcServer::Reply("<i4>1500</i4>");
        if (method == "rx.get_data") return FakeXmlRpcServer::Reply("<base64>Q1EgQ1E=</base64>");
        return FakeXmlRpcServer::FaultReply(-506, "Method not found");
    });
    const XmlRpcClient client("127.0.0.1", server.port());
    XmlRpcResult r = client.call("modem.get_carrier");
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.value, XmlRpcValue::Int(1500));
    r = client.call("rx.get_data");
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.value, XmlRpcValue::Bytes("CQ CQ"));
    r = client.call("no.such", {XmlRpcValue::Int(1)});
    // A fault reply becomes a Fault result that carries its code and its text as the message.
    EXPECT_EQ(r.kind, XmlRpcResult::Kind::Fault);
    EXPECT_EQ(r.faultCode, -506);
    EXPECT_EQ(r.message, "Method not found");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    const std::string body = XmlRpcCallBody("modem.get_carrier", {});
    // The first request the server recorded must equal the encoder's own output, byte for byte.
    EXPECT_EQ(requests[0], XmlRpcHttpRequest("127.0.0.1", server.port(), body));
}

TEST(XmlRpcClient, AVanishingServerIsToldApartFromABrokenOne) {
    // Dies in the middle of its reply, closes without a word, answers with a web page.
    FakeXmlRpcServer server([](const std::string& method, const std::string&) -> std::string {
        const std::string whole = FakeXmlRpcServer::Reply("<i4>1</i4>");
        if (method == "cut") return whole.substr(0, whole.size() - 10);
        if (method == "silent") return {};
        if (method == "status") return "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
        return FakeXmlRpcServer::Http("<html/>");
    });
    // The third argument is the reply time-out in milliseconds, as the "no reply within 100 ms"
    // message below shows.
    const XmlRpcClient client("127.0.0.1", server.port(), 500);
    // A cut reply and a close with no bytes are Lost. A 404 and a web page are Malformed, because
    // a server was there but answered wrongly.
    EXPECT_EQ(client.call("cut").kind, XmlRpcResult::Kind::Lost);
    EXPECT_EQ(client.call("silent").kind, XmlRpcResult::Kind::Lost);
    const XmlRpcResult status = client.call("status");
    EXPECT_EQ(status.kind, XmlRpcResult::Kind::Malformed);
    EXPECT_EQ(status.message, "HTTP status 404");
    EXPECT_EQ(client.call("page").kind, XmlRpcResult::Kind::Malformed);

    // And once it has gone, nobody answers.
    const std::uint16_t port = server.port();
    server.shutDown();
    const XmlRpcResult gone = XmlRpcClient("127.0.0.1", port, 500).call("fldigi.name");
    // Once the server has shut down, the connection is refused, which gives NoServer with a
    // reason.
    EXPECT_EQ(gone.kind, XmlRpcResult::Kind::NoServer);
    EXPECT_FALSE(gone.message.empty());
}

TEST(XmlRpcClient, AServerThatFallsSilentTimesOut) {
    FakeXmlRpcServer server([](const std::string&, const std::string&) {
        // The handler sleeps 400 ms, four times the client's 100 ms limit.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        return FakeXmlRpcServer::Reply("<i4>1</i4>");
    });
    const XmlRpcResult r = XmlRpcClient("127.0.0.1", server.port(), 100).call("main.tx");
    EXPECT_EQ(r.kind, XmlRpcResult::Kind::Lost);
    EXPECT_EQ(r.message, "no reply within 100 ms");
}

}  // namespace
}  // namespace orvane
