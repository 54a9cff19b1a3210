#include "assets/program_icon.h"

#include <QPixmap>

#include "art/program_icon.h"
#include "assets/raw_image.h"

namespace tessary {

QString ProgramIconPath(int size) {
    return QStringLiteral(":/assets/icons/tessary-%1.png").arg(size);
}

QImage LoadProgramIcon(int size) {
    return RawOrDecoded(ProgramIconPath(size));
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : cardart::kIconSizes) {
        const QImage picture = LoadProgramIcon(size);
        if (!picture.isNull()) icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

}  // namespace tessary
