/*
 * Checks ParseJsonObject from three sides: the tree it builds, the exact error for input it
 * refuses, and its nesting limit. Each test parses into a fresh document and error string.
 */
#include "common/JsonObject.h"
#include <gtest/gtest.h>
#include <string>

TEST(JsonObject, BuildsTheWholeTree)
{
    rapidjson::Document doc;
    std::string error;
    ASSERT_TRUE(vl::ParseJsonObject(doc,
        R"( {"name": "Road\u00e9\n", "n": -3, "big": 18446744073709551615, "x": 0.25,
            "list": [true, null, [1, 2], {"k": "v"}], "empty": {}} )", error)) << error;
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(doc.MemberCount(), 6u);
    EXPECT_EQ(std::string(doc["name"].GetString()), "Road\xc3\xa9\n");
    EXPECT_EQ(doc["n"].GetInt(), -3);
    EXPECT_EQ(doc["big"].GetUint64(), 18446744073709551615ull);
    EXPECT_DOUBLE_EQ(doc["x"].GetDouble(), 0.25);
    const auto& list = doc["list"];
    ASSERT_EQ(list.Size(), 4u);
    EXPECT_TRUE(list[0].GetBool());
    EXPECT_TRUE(list[1].IsNull());
    EXPECT_EQ(list[2][1].GetInt(), 2);
    EXPECT_EQ(std::string(list[3]["k"].GetString()), "v");
    EXPECT_TRUE(doc["empty"].IsObject() && doc["empty"].ObjectEmpty());
}

TEST(JsonObject, RefusesWhatIsNoSingleObject)
{
    struct Case { std::string text, error; };
    // In the last case the object is level 1 and the first bracket, at offset 5, is level 2. Level
    // 513 is therefore the 512th bracket, at offset 5 + 511 = 516.
    const Case cases[] = {
        {"", "not a JSON object"},
        {"  42", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {"\"text\"", "not a JSON object"},
        {"{\"a\": 1} {}", "The document root must not be followed by other values. at offset 9"},
        {"{\"a\": }", "Invalid value. at offset 6"},
        {"{\"a\": 1", "Missing a comma or '}' after an object member. at offset 7"},
        {"{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}", "nested deeper than 512 at offset 516"},
    };
    for (const Case& c : cases)
    {
        rapidjson::Document doc;
        std::string error;
        EXPECT_FALSE(vl::ParseJsonObject(doc, c.text, error)) << c.text.substr(0, 40);
        EXPECT_EQ(error, c.error) << c.text.substr(0, 40);
    }
}

TEST(JsonObject, BracketsInStringsDoNotCountAsDepth)
{
    rapidjson::Document doc;
    std::string error;
    // The 2000 brackets would pass the limit of 512 if counted. The escaped quote must not end the
    // string either, as a brace follows it.
    const std::string text = "{\"a\": \"" + std::string(2000, '[') + "\\\"{\"}";
    EXPECT_TRUE(vl::ParseJsonObject(doc, text, error)) << error;
}
