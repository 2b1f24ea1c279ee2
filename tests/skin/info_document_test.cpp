#include "skin/info_document.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct ChunkCase {
    std::size_t documentSize;
    long request;
    std::vector<long> answers;  // bytes given at each request, ending with the 0 that ends it
};

TEST(InfoDocument, AnswersEachRequestWithUpToTheRequestedBytesThenZero) {
    const ChunkCase cases[] = {
        {0, 16, {0}},
        {10, 4, {4, 4, 2, 0}},
        {10, 10, {10, 0}},
        {10, 4096, {10, 0}},
        {8193, 4096, {4096, 4096, 1, 0}},
    };
    for (const ChunkCase& c : cases) {
        // Exactly the document's bytes on the heap, so a read past its end is caught.
        const auto bytes = std::make_unique<unsigned char[]>(c.documentSize);
        for (std::size_t i = 0; i < c.documentSize; ++i) {
            bytes[i] = static_cast<unsigned char>(i * 7 + 1);
        }
        InfoDocumentReader reader{{bytes.get(), c.documentSize}, 0};
        std::vector<unsigned char> received;
        std::vector<long> answers;
        for (std::size_t request = 0; request < c.answers.size() + 1; ++request) {
            std::vector<unsigned char> buffer(static_cast<std::size_t>(c.request), 0xEE);
            long done = -1;
            EXPECT_EQ(ReadInfoDocumentChunk(reinterpret_cast<std::uintptr_t>(&reader),
                                            buffer.data(), c.request, &done),
                      0u);
            answers.push_back(done);
            received.insert(received.end(), buffer.begin(), buffer.begin() + done);
        }
        // One request more than the stream needs: after the end it keeps answering 0.
        std::vector<long> expected = c.answers;
        expected.push_back(0);
        EXPECT_EQ(answers, expected) << c.documentSize << " bytes by " << c.request;
        EXPECT_EQ(received, std::vector<unsigned char>(bytes.get(), bytes.get() + c.documentSize));
        EXPECT_EQ(reader.position, c.documentSize);
    }
}

}  // namespace
