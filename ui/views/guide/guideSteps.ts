export interface GuideStep {
  title: string;
  description: string;
  detail: string;
}

export const GUIDE_STEPS: readonly GuideStep[] = [
  {
    title: "Comece pelo seu percurso",
    description:
      "Em Currículo, crie disciplinas, tópicos e subtópicos. Marque os conteúdos concluídos para acompanhar seu progresso.",
    detail:
      "Seu workspace começa vazio. Se já tem um planejamento, use Importar dados e consulte o modelo JSON.",
  },
  {
    title: "Organize as próximas ações",
    description:
      "Em Tarefas e marcos, defina o que fazer, a disciplina, a prioridade e o prazo. Use marcos para entregas e objetivos.",
    detail:
      "Alterne entre lista e quadro. Arraste os cartões para organizar o trabalho e atualizar o andamento.",
  },
  {
    title: "Guarde materiais e acompanhe o estudo",
    description:
      "Em Notas e recursos, reúna suas anotações e referências. Tempo de estudo registra seus intervalos e alimenta os indicadores do painel.",
    detail:
      "Em Dados e backups, configure as notificações, salve uma cópia do workspace ou reveja este guia quando precisar.",
  },
];
