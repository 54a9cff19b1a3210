#include "table/model/table_model.h"

#include <algorithm>

namespace tessary {

using namespace measure;

namespace {
constexpr const char* kClearText = "Game Clear";
constexpr const char* kPerfectText = "Congratulations!\r\nPerfect Game";
constexpr const char* kGameOverText = "GameOver";
constexpr int kClearPoints = 72;
constexpr int kPerfectPoints = 36;
constexpr int kGameOverPoints = 24;
}  // namespace

TableModel::TableModel(WindowPort& port, const GameHost& host) : port_(port), host_(host) {
    labelValues_.fill(std::numeric_limits<int64_t>::min());
    labelTexts_ = labelValues_;
    for (int16_t s = 0; s < kSlotCount; ++s) stacking_[s] = s;
    clearMessage_.Text = "Clear";
    clearMessage_.PointSize = kClearPoints;
    clearMessage_.Colour = colour::kClearMessage;
    gameOver_.Text = kGameOverText;
    gameOver_.PointSize = kGameOverPoints;
    gameOver_.Colour = colour::kGameOver;
}

PixelRect TableModel::ToPixels(double left, double top, double width, double height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

PixelRect TableModel::SpritePixels(int16_t slot) const {
    const Sprite& s = sprites_[slot];
    return ToPixels(s.Left, s.Top, kCardWidth, kCardHeight);
}

PixelRect TableModel::HandSpotPixels() const {
    return ToPixels(spot_.Left, spot_.Top, kCardWidth, kCardHeight);
}

int16_t TableModel::SpriteAt(int x, int y) const {
    for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it) {
        if (sprites_[*it].Shown && SpritePixels(*it).Contains(x, y)) return *it;
    }
    return kNoSlot;
}

bool TableModel::HandSpotTakesPressAt(int x, int y) const {
    return spot_.Enabled && HandSpotPixels().Contains(x, y) && SpriteAt(x, y) == kNoSlot;
}

void TableModel::ShowSprite(int16_t slot) {
    sprites_[slot].Shown = true;
}
void TableModel::HideSprite(int16_t slot) {
    sprites_[slot].Shown = false;
}

void TableModel::MoveSprite(int16_t slot, double left, double top) {
    sprites_[slot].Left = left;
    sprites_[slot].Top = top;
}

void TableModel::BringToFront(int16_t slot) {
    auto it = std::find(stacking_.begin(), stacking_.end(), slot);
    std::rotate(it, it + 1, stacking_.end());
}

void TableModel::DrawCard(int16_t slot, Flag back, RasterOp op, std::string_view code) {
    CardPicture& picture = sprites_[slot].Picture;
    if (op == RasterOp::DstInvert) {
        picture.Inverted = !picture.Inverted;
        return;
    }
    picture.Back = back == kTrue;
    picture.Code = CardCode(code);
    picture.Inverted = false;
}

void TableModel::PlaceHandSpot() {
    dealGeometry_ = ComputeGeometry(port_.ClientWidth(), port_.ClientHeight());
    const TwipPoint place = HandSpotPlace(dealGeometry_);
    spot_.Left = place.Left;
    spot_.Top = place.Top;
}

TwipPoint TableModel::FieldSlotPlace(int16_t slot) const {
    return FieldPlace(dealGeometry_, slot);
}

TwipPoint TableModel::HandStackPlace(int16_t handIndex) const {
    return HandStackPlaceFrom(HandSpot(), handIndex);
}

void TableModel::PlaceStatusLabels() {
    for (int i = 0; i < 5; ++i) {
        const TwipPoint place = StatusLabelPlace(dealGeometry_, i);
        labels_[i].Left = place.Left;
        labels_[i].Top = place.Top;
        labels_[i].Shown = true;
    }
}

void TableModel::SetHandSpotMarker(Marker marker) {
    spot_.Mark = marker;
    spot_.Enabled = marker == Marker::Next;
}

void TableModel::ShowStatus(const GameState& state) {
    labelValues_ = StatusValues(state);
    labels_[4].Colour = state.Score < 0 ? colour::kNegativeScore : labels_[0].Colour;
}

const std::array<StatusLabel, 5>& TableModel::Labels() const {
    for (int i = 0; i < 5; ++i) {
        if (labelTexts_[i] == labelValues_[i]) continue;
        labelTexts_[i] = labelValues_[i];
        labels_[i].Text = StatusLine(i, labelValues_[i]);
    }
    return labels_;
}

void TableModel::SetClearMessage(bool perfect) {
    // Both sizes are set every time, so a plain clear after a perfect game
    // is as large as ever.
    clearMessage_.Text = perfect ? kPerfectText : kClearText;
    clearMessage_.PointSize = perfect ? kPerfectPoints : kClearPoints;
    const TwipSize fitted = port_.MeasureMessage(clearMessage_.Text, clearMessage_.PointSize);
    clearMessage_.Width = fitted.Width;
    clearMessage_.Height = fitted.Height;
}

void TableModel::ShowClearMessage() {
    clearMessage_.Left = 0;
    clearMessage_.Width = port_.ClientWidth();
    clearMessage_.Top = (port_.ClientHeight() - clearMessage_.Height) / 2;
    clearMessage_.Shown = true;
}

void TableModel::ShowGameOver() {
    const TwipSize fitted = port_.MeasureMessage(gameOver_.Text, gameOver_.PointSize);
    gameOver_.Height = fitted.Height;
    gameOver_.Left = 0;
    gameOver_.Top = 0;
    gameOver_.Width = port_.ClientWidth();
    gameOver_.Shown = true;
}

void TableModel::HideMessages() {
    clearMessage_.Shown = false;
    gameOver_.Shown = false;
}

void TableModel::SetRetryEnabled(bool enabled) {
    if (retryEnabled_ == enabled) return;
    retryEnabled_ = enabled;
    port_.MenusChanged();
}

void TableModel::SetUndoEnabled(bool enabled) {
    if (undoEnabled_ == enabled) return;
    undoEnabled_ = enabled;
    port_.MenusChanged();
}

}  // namespace tessary
