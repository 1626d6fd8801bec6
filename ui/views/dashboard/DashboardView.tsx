import { memo } from "react";
import { useStudy } from "../../../session";
import type { ViewProps } from "../../shell/navigation";
import { PageHeading } from "../../shell/PageHeading";
import { ActivityPanel } from "./ActivityPanel";
import { AgendaPanel } from "./AgendaPanel";
import { LayoutColumns } from "./LayoutColumns";
import { storedLayout } from "./layoutModel";
import { longDate } from "./longDate";
import { RecentMaterialsPanel } from "./RecentMaterialsPanel";
import { StudyTimePanel } from "./StudyTimePanel";
import { SubjectsPanel } from "./SubjectsPanel";
import { TodaySummary } from "./TodaySummary";
import { useDashboardFigures } from "./useDashboardFigures";
import { useStudyDay } from "../../shell/useStudyDay";

/**
 * The first view: today's summary and the five arrangeable panels. Rendered again only for its
 * own state, the workspace or new props, not whenever the shell's state moves (the timer
 * runtime and the notification scheduler settle right after the first frame).
 */
export const DashboardView = memo(function DashboardView({ navigate }: ViewProps) {
  const { data, dispatch } = useStudy();
  const today = useStudyDay();
  const figures = useDashboardFigures(data, today);

  const panels = {
    agenda: (
      <AgendaPanel
        agenda={figures.agenda}
        subjectsById={figures.subjectsById}
        today={today}
        navigate={navigate}
      />
    ),
    curriculum: <SubjectsPanel rows={figures.curriculum.rows} navigate={navigate} />,
    activity: <ActivityPanel week={figures.week} />,
    resources: (
      <RecentMaterialsPanel
        materials={figures.recent}
        subjectsById={figures.subjectsById}
        navigate={navigate}
      />
    ),
    focus: (
      <StudyTimePanel
        todayFocusMs={figures.todayFocusMs}
        timerStatus={data.timer.status}
        navigate={navigate}
      />
    ),
  };

  return (
    <div className="dashboard-view view-enter">
      <PageHeading
        title="Visão geral"
        description="Agenda, disciplinas e atividade de estudo."
        actions={<p className="dashboard-date">{longDate(today)}</p>}
      />
      <TodaySummary
        doneToday={figures.doneToday}
        completed={figures.curriculum.completed}
        total={figures.curriculum.total}
        todayFocusMs={figures.todayFocusMs}
      />
      <LayoutColumns stored={storedLayout(data.settings)} dispatch={dispatch} panels={panels} />
    </div>
  );
});
