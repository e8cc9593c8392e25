#pragma once

#include <QFile>
#include <QSet>
#include <QTranslator>
#include <QXmlStreamReader>

namespace orvix::testing {

// Every source text of a .ts file, each behind its context and a tab:
// what lupdate found marked in the code.
inline QSet<QString> textsInContext(const QString& tsPath)
{
    QFile file(tsPath);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(tsPath));
    QSet<QString> texts;
    QString context;
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (xml.isStartElement() && xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.isStartElement() && xml.name() == QLatin1String("source"))
            texts.insert(context + u'\t' + xml.readElementText());
        else if (!xml.isStartElement())
            xml.readNext();
    }
    return texts;
}

// Every source text of a .ts file, whatever its context.
inline QSet<QString> sourceTexts(const QString& tsPath)
{
    QSet<QString> sources;
    for (const QString& text : textsInContext(tsPath))
        sources.insert(text.section(u'\t', 1));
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

// Translates each text lupdate collected, in its own context, into itself
// with every ASCII letter made full-width, its %1, %2 ... kept. In a message
// put together from several texts and values, an ASCII letter left over is
// then either in a value or in a text that was never translated.
class WideningTranslator final : public QTranslator {
public:
    explicit WideningTranslator(QSet<QString> textsInContext) : texts_(std::move(textsInContext)) {}

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        const QString text = QString::fromUtf8(source);
        if (!texts_.contains(QString::fromUtf8(context) + u'\t' + text))
            return {};
        QString wide;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            const bool placeholder = i > 0 && text[i - 1] == u'%' && c.isDigit();
            if (!placeholder && ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
                wide += QChar(c.unicode() - u'A' + 0xFF21);
            else
                wide += c;
        }
        return wide;
    }

private:
    QSet<QString> texts_;
};

} // namespace orvix::testing
