import { memo } from "react";
import type { Progress, Subject } from "../../../model";
import type { CurriculumIndex } from "./curriculumIndex";
import { contentCountLine } from "./curriculumTexts";
import { LongList } from "./LongList";

const WINDOW_FROM = 60;
const subjectKey = (subject: Subject) => subject.id;
const subjectHeight = () => 62;

interface SubjectListProps {
  subjects: readonly Subject[];
  index: CurriculumIndex;
  shownId: string;
  onChoose: (subjectId: string) => void;
}

/** The subjects in document order, each with its progress; the shown one is pressed. */
export function SubjectList({ subjects, index, shownId, onChoose }: SubjectListProps) {
  return (
    <section className="panel subject-list" aria-labelledby="subject-list-title">
      <header className="panel-header">
        <h2 className="panel-title" id="subject-list-title">
          Disciplinas
        </h2>
        <span className="count-label">{subjects.length}</span>
      </header>
      <LongList
        items={subjects}
        itemKey={subjectKey}
        className="subject-items"
        windowed={subjects.length > WINDOW_FROM}
        estimateSize={subjectHeight}
        scroller="own"
        renderItem={(subject) => (
          <SubjectItem
            subject={subject}
            progress={index.subject(subject.id).progress}
            shown={subject.id === shownId}
            onChoose={onChoose}
          />
        )}
      />
      <p className="subject-list-note caption">
        O progresso considera os conteúdos finais de cada tópico.
      </p>
    </section>
  );
}

interface SubjectItemProps {
  subject: Subject;
  progress: Progress;
  shown: boolean;
  onChoose: (subjectId: string) => void;
}

const SubjectItem = memo(
  function SubjectItem({ subject, progress, shown, onChoose }: SubjectItemProps) {
    return (
      <button
        type="button"
        className={shown ? "subject-item selected" : "subject-item"}
        aria-pressed={shown}
        data-subject-id={subject.id}
        onClick={() => onChoose(subject.id)}
      >
        <span className="subject-color" data-color={subject.color} aria-hidden="true" />
        <span className="subject-item-text">
          <span className="subject-item-title">{subject.title}</span>
          <span className="subject-item-line">{contentCountLine(progress)}</span>
        </span>
        <span className="subject-item-percent">{progress.percent}%</span>
      </button>
    );
  },
  (before, after) =>
    before.subject === after.subject &&
    before.shown === after.shown &&
    before.onChoose === after.onChoose &&
    before.progress.completed === after.progress.completed &&
    before.progress.total === after.progress.total,
);
