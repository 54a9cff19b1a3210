#include <charconv>
#include <string>

#include "replay/replay_session.h"

namespace tessary {

namespace {

class JsonWriter {
  public:
    std::string Text;

    void Key(const char* name) {
        Separate();
        Quoted(name);
        Text += ':';
        first_ = true;  // the value follows without a comma
        afterKey_ = true;
    }
    void Number(double v) {
        Separate();
        char buffer[32];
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

const char* MarkerName(Marker m) {
    switch (m) {
        case Marker::Next:
            return "Next";
        case Marker::End:
            return "End";
        case Marker::None:
            break;
    }
    return "";
}

}  // namespace

std::string StateJson(const Game& game, const TableModel& model, const HeadlessWindow& window) {
    const GameState& s = game.State;
    JsonWriter w;
    w.Open('{');
    Strings(w, "Deck", s.Deck);
    Strings(w, "Hand", s.Hand);
    Strings(w, "Discard", s.Discard);
    w.Key("CurrentCard");
    w.String(s.CurrentCard);
    Ints(w, "Picked", s.Picked);
    Ints(w, "Covered", s.Covered);
    w.Key("GameOverFlag");
    w.Int(s.GameOverFlag);
    w.Key("Retried");
    w.Int(s.Retried);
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
    w.Int(s.PendingResult);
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
    w.Int(s.LastMove.Left1);
    w.Key("Left2");
    w.Int(s.LastMove.Left2);
    w.Key("Top1");
    w.Int(s.LastMove.Top1);
    w.Key("Top2");
    w.Int(s.LastMove.Top2);
    w.Key("From1");
    w.String(s.LastMove.From1);
    w.Key("From2");
    w.String(s.LastMove.From2);
    w.Close('}');
    w.Key("OnTable");
    w.Open('[');
    for (bool on : game.OnTable) w.Bool(on);
    w.Close(']');
    w.Key("Sprites");
    w.Open('[');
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
    for (const StatusLabel& label : model.Labels()) w.String(label.Text);
    w.Close(']');
    w.Key("ClearMsg");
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
