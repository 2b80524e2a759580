/*
 * Builds the help text from a document compiled into the program. helpText() reads it line by
 * line, joins prose lines into paragraphs and turns "@" lines into headings, worked examples or a
 * reset of the remembered boxes. HelpWriter lists just the boxes that changed since the last
 * example, so the order of the directives affects the text. Line endings are converted once, at
 * the end.
 */
#include "ui/help/HelpText.h"
#include "commands/CommandTable.h"
#include "commands/WorkedExamples.h"
#include <QFile>
#include <sstream>
#include <stdexcept>

namespace {

// The help is assembled with "\n"; it is delivered with CR LF line endings.
class HelpWriter {
  public:
    void heading(const std::string &title, int tabs) {
        if (!text_.empty()) text_ += "\n\n";
        text_ += std::string(static_cast<size_t>(tabs), '\t') + title + "\n\n";
    }
    void para(const std::string &prose) { text_ += prose + "\n\n"; }

    // The boxes the reader fills (those that differ from the last example),
    // the button, and what the command writes.
    void example(const std::string &id) {
        const WorkedExample &e = workedExample(id);
        const struct {
            const char *name;
            const std::string &now, &before;
        } boxes[] = {{"x", e.in.x, last_.x},
                     {"y", e.in.y, last_.y},
                     {"p", e.in.p, last_.p},
                     {"m", e.in.m, last_.m}};
        for (const auto &box : boxes)
            if (box.now != box.before)
                text_ += box.now.empty()
                             ? std::string("Clear ") + box.name + ".\n"
                             : std::string("Type in ") + box.name + ":\n" + box.now + "\n";
        // The result is dereferenced unchecked, so an example has to name a command in the table.
        const CommandInfo &command = *findCommand(e.command);
        const std::string caption(command.caption);
        // A command without a button is reached through the menu, so its instruction names the
        // menu path.
        const std::string action = command.button.empty() ? "Choose Commands > " + caption + ". "
                                                          : "Press " + caption + ". ";
        if (std::string_view(e.command) ==
            "inspect") // the Field Inspector shows its facts in a window of its own
            text_ += action + "It shows:\n" + withNewline(e.z);
        else if (e.lastLineOnly)
            text_ += action + "The last line of z is:\n" + e.z + "\n";
        else if (!e.z.empty() || e.notes.empty())
            text_ += action + "z shows:\n" + withNewline(e.z);
        else
            text_ += action;
        if (!e.r.empty()) text_ += "and r shows:\n" + withNewline(e.r);
        if (!e.notes.empty())
            text_ += (e.z.empty() ? "Notes gets:\n" : "and Notes gets:\n") + withNewline(e.notes);
        text_ += "\n";
        last_ = e.in;
    }
    // Lets the next example list every box again.
    void forgetBoxes() { last_ = Boxes{}; }

    std::string crlf() const {
        std::string out;
        for (char c : text_)
            out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    }

  private:
    static std::string withNewline(const std::string &s) {
        return s.empty() || s.back() != '\n' ? s + "\n" : s;
    }
    std::string text_;
    Boxes last_;
};

// The help document, compiled in as a resource (see its first lines for its form).
std::string helpDocument() {
    // The file is read without text translation, so the document must use bare "\n" endings: a
    // "\r" would stay on the line, and a blank line would no longer count as empty.
    QFile file(QStringLiteral(":/help/VarnexHelp.txt"));
    if (!file.open(QIODevice::ReadOnly)) throw std::logic_error("the help document is missing");
    return file.readAll().toStdString();
}

} // namespace

std::string helpText() {
    HelpWriter h;
    std::istringstream document(helpDocument());
    std::string line, paragraph;
    // Does nothing when no prose is pending, so several blank lines in a row act as one.
    const auto endParagraph = [&] {
        if (!paragraph.empty()) h.para(paragraph);
        paragraph.clear();
    };
    while (std::getline(document, line)) {
        // Skipped before the paragraph check, so a "#" line in the middle of a paragraph does not
        // split it.
        if (line.starts_with('#')) continue;
        if (line.empty() || line.starts_with('@')) endParagraph();
        std::istringstream words(line);
        std::string directive;
        if (line.starts_with("@heading ")) {
            int tabs = 0;
            // "@heading 5 Modular Arithmetic" gives tabs = 5; std::ws drops the space after the
            // number, and getline() takes the rest, inner spaces included.
            words >> directive >> tabs >> std::ws;
            std::string title;
            std::getline(words, title);
            h.heading(title, tabs);
        } else if (line.starts_with("@example ")) {
            std::string id;
            words >> directive >> id;
            h.example(id);
        } else if (line == "@fresh") {
            h.forgetBoxes();
        } else if (!line.empty()) {
            paragraph += (paragraph.empty() ? "" : " ") + line;
        }
    }
    // Without this, a last paragraph with no blank line after it would be lost.
    endParagraph();
    return h.crlf();
}
