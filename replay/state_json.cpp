/*
 * Writes a HeadlessTable's game state, sprites, base spot, menu, beep count and labels as one JSON
 * object. JsonWriter builds the text in a single string. Every call except Close first runs
 * Separate, which writes a comma unless the item is the first in its bracket or follows a key.
 * Callers must pair each Key with one value and each Open with a Close, because the writer checks
 * neither. StateJson writes its keys in a fixed order.
 */
#include <charconv>
#include <string>

#include "replay/replay_session.h"

namespace tessary {

namespace {

class JsonWriter {
  public:
    // The output so far; StateJson returns it once the outer object is closed.
    std::string Text;

    void Key(const char* name) {
        Separate();
        Quoted(name);
        Text += ':';
        first_ = true;  // the value follows without a comma
        // Separate tests afterKey_ first and then clears first_, so the value after a key gets no
        // comma but the item after that value does.
        afterKey_ = true;
    }
    void Number(double v) {
        Separate();
        char buffer[32];
        // Plain to_chars gives the shortest text that reads back as the same double (0.1 becomes
        // "0.1"), which fits the 32 bytes.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
        Text.append(buffer, result.ptr);
    }
    void Int(long long v) {
        Separate();
        Text += std::to_string(v);
    }
    void Bool(bool v) {
        Separate();
        Text += v ? "true" : "false";
    }
    void Null() {
        Separate();
        Text += "null";
    }
    void String(std::string_view s) {
        Separate();
        Quoted(s);
    }
    void Open(char bracket) {
        Separate();
        Text += bracket;
        first_ = true;
    }
    void Close(char bracket) {
        Text += bracket;
        // Clearing first_ makes the next sibling after a closed bracket get its comma.
        first_ = false;
    }

  private:
    void Separate() {
        if (afterKey_) {
            afterKey_ = false;
        } else if (!first_) {
            Text += ',';
        }
        first_ = false;
    }
    void Quoted(std::string_view s) {
        Text += '"';
        // Bytes are taken as unsigned, so bytes of 0x80 and up, such as UTF-8 sequences, stay
        // above 0x20 and pass through unchanged.
        for (unsigned char c : s) {
            if (c == '"' || c == '\\') {
                Text += '\\';
                Text += static_cast<char>(c);
            } else if (c == '\r') {
                Text += "\\r";
            } else if (c == '\n') {
                Text += "\\n";
            } else if (c < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                Text += buffer;
            } else {
                Text += static_cast<char>(c);
            }
        }
        Text += '"';
    }
    bool first_ = true;
    bool afterKey_ = false;
};

template <typename Array>
void Strings(JsonWriter& w, const char* key, const Array& values) {
    w.Key(key);
    w.Open('[');
    for (const auto& v : values) w.String(v);
    w.Close(']');
}

template <typename Array>
void Ints(JsonWriter& w, const char* key, const Array& values) {
    w.Key(key);
    w.Open('[');
    for (const auto& v : values) w.Int(v);
    w.Close(']');
}

// None, and any value outside the three listed, gives an empty string.
const char* MarkerName(HandSpotOffer m) {
    switch (m) {
        case HandSpotOffer::NextPass:
            return "Next";
        case HandSpotOffer::End:
            return "End";
        case HandSpotOffer::None:
            break;
    }
    return "";
}

// A flag as the game's 16-bit flags print: -1 true, 0 false.
int Flag(bool value) {
    return value ? -1 : 0;
}

template <typename Array>
void Flags(JsonWriter& w, const char* key, const Array& values) {
    w.Key(key);
    w.Open('[');
    // Each element becomes the number -1 or 0, whereas OnTable is written as true and false.
    for (const bool v : values) w.Int(Flag(v));
    w.Close(']');
}

}  // namespace

// Reads the state, the model and the window without changing them. UndoPlaces of the last move
// supplies the Left and Top pairs written under LastMove.
std::string StateJson(const HeadlessTable& table) {
    const GameState& s = table.State();
    const TableModel& model = table.Model();
    const HeadlessWindow& window = table.Window();
    const MovePlaces places = model.UndoPlaces(s.LastMove);
    JsonWriter w;
    w.Open('{');
    Strings(w, "Deck", s.Deck);
    Strings(w, "Hand", s.Hand);
    Strings(w, "Discard", s.Discard);
    w.Key("CurrentCard");
    w.String(s.CurrentCard);
    Flags(w, "Picked", s.Picked);
    Flags(w, "Covered", s.Covered);
    w.Key("GameOverFlag");
    w.Int(Flag(s.GameOverFlag));
    w.Key("Retried");
    w.Int(Flag(s.Retried));
    w.Key("FieldCount");
    w.Int(s.FieldCount);
    w.Key("HandCount");
    w.Int(s.HandCount);
    w.Key("DiscardCount");
    w.Int(s.DiscardCount);
    w.Key("PassesLeft");
    w.Int(s.PassesLeft);
    w.Key("Score");
    w.Int(s.Score);
    w.Key("PendingResult");
    // The enum is cast to int16_t so that it is written as its number, as Kind is below.
    w.Int(static_cast<int16_t>(s.PendingResult));
    w.Key("ResultDate");
    w.Number(s.ResultDate);
    w.Key("ResultTime");
    w.Number(s.ResultTime);
    w.Key("LastMove");
    w.Open('{');
    w.Key("Kind");
    w.Int(static_cast<int16_t>(s.LastMove.Kind));
    w.Key("Card1");
    w.Int(s.LastMove.Card1);
    w.Key("Card2");
    w.Int(s.LastMove.Card2);
    w.Key("Left1");
    w.Int(places.Left1);
    w.Key("Left2");
    w.Int(places.Left2);
    w.Key("Top1");
    w.Int(places.Top1);
    w.Key("Top2");
    w.Int(places.Top2);
    w.Key("From1");
    w.String(OriginName(s.LastMove.From1));
    w.Key("From2");
    w.String(OriginName(s.LastMove.From2));
    w.Close('}');
    w.Key("OnTable");
    w.Open('[');
    // OnTable is written as JSON booleans, not as the -1/0 flags used for Picked and Covered.
    for (bool on : s.OnTable) w.Bool(on);
    w.Close(']');
    w.Key("Sprites");
    w.Open('[');
    // Each sprite is written as a positional array [left, top, shown] with no keys, in the order
    // the model lists its sprites.
    for (const Sprite& sprite : model.Sprites()) {
        w.Open('[');
        w.Number(sprite.Left);
        w.Number(sprite.Top);
        w.Bool(sprite.Shown);
        w.Close(']');
    }
    w.Close(']');
    w.Key("Base");
    w.Open('{');
    w.Key("left");
    w.Number(model.Spot().Left);
    w.Key("top");
    w.Number(model.Spot().Top);
    w.Key("enabled");
    w.Bool(model.Spot().Enabled);
    w.Key("marker");
    w.String(MarkerName(model.Spot().Mark));
    w.Close('}');
    w.Key("Menu");
    w.Open('{');
    w.Key("Retry");
    w.Bool(model.RetryEnabled());
    w.Key("Undo");
    w.Bool(model.UndoEnabled());
    w.Close('}');
    w.Key("Beeps");
    w.Int(window.Beeps);
    w.Key("Labels");
    w.Open('[');
    for (const StatusLabel& label : model.Labels()) w.String(label.Text());
    w.Close(']');
    w.Key("ClearMsg");
    // ClearMsg is null while the message is hidden, so its text appears only while it is shown.
    if (model.ClearMessage().Shown) {
        w.String(model.ClearMessage().Text);
    } else {
        w.Null();
    }
    w.Key("GameOver");
    w.Bool(model.GameOverMessage().Shown);
    w.Close('}');
    return w.Text;
}

}  // namespace tessary
