#pragma once

#include <QFile>
#include <QSet>
#include <QTranslator>
#include <QXmlStreamReader>

namespace orvix::testing {

// Every source text of a .ts file: what lupdate found marked in the code.
inline QSet<QString> sourceTexts(const QString& tsPath)
{
    QFile file(tsPath);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(tsPath));
    QSet<QString> sources;
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (xml.isStartElement() && xml.name() == QLatin1String("source"))
            sources.insert(xml.readElementText());
        else if (!xml.isStartElement())
            xml.readNext();
    }
    return sources;
}

// Translates each text lupdate collected into itself behind a mark, so that
// a text shown without the mark was either never translated where it is
// shown or never marked where it is written.
class PseudoTranslator final : public QTranslator {
public:
    static inline const QString kMark = QStringLiteral("\u27e6");

    explicit PseudoTranslator(QSet<QString> sources) : sources_(std::move(sources)) {}

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        const QString text = QString::fromUtf8(source);
        if (qstrcmp(context, "orvix") != 0 || !sources_.contains(text))
            return {};
        return kMark + text;
    }

private:
    QSet<QString> sources_;
};

} // namespace orvix::testing
